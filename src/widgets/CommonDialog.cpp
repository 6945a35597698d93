/*
 * Keeps the title and filter for every ShowOpen; only a non-empty choice from the prompt replaces
 * the kept file name.
 */
#include "CommonDialog.h"

#include "Prompt.h"

namespace kovaconf::widgets {

CommonDialog::CommonDialog(const QString& dialogTitle, const QString& filter)
    : m_dialogTitle(dialogTitle)
    , m_filter(filter) {}

void CommonDialog::ShowOpen(Prompt& prompt) {
    const QString chosen = prompt.chooseOpenFile(m_dialogTitle, m_filter);
    if (!chosen.isEmpty())
        m_fileName = chosen;
}

} // namespace kovaconf::widgets
