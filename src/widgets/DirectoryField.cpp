/*
 * Asks the prompt for a directory and copies a non-blank choice, untrimmed, into the field.
 */
#include "DirectoryField.h"

#include "Prompt.h"

#include <QLineEdit>

namespace kovaconf::widgets {

void chooseDirectoryInto(QLineEdit& field, Prompt& prompt) {
    const QString chosen = prompt.chooseDirectory();
    if (!chosen.trimmed().isEmpty())
        field.setText(chosen);
}

} // namespace kovaconf::widgets
