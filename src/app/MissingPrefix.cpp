/*
 * Lets `show` go on when the prefix folder is missing. If the folder exists,
 * preparePrefixForShowing returns true at once. Otherwise it shows a modal box that explains how
 * to point kovaconf at an installation and offers the demo. Only the demo button runs
 * buildDemoPrefix, and a KovaError from it is shown in a second box and becomes false.
 */
#include "MissingPrefix.h"

#include "demo/DemoPrefix.h"
#include "platform/KovaError.h"
#include "platform/Prefix.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace kovaconf::app {

namespace {

const QString kTitle = QStringLiteral("Configurazione QUARO");

QString explanation(const QString& prefix) {
    return QStringLiteral("Non esiste ancora un'installazione di QUARO in %1.").arg(prefix);
}

QString whatToDo() {
    return QStringLiteral(
        "Per configurare un'installazione esistente, avviare kovaconf con l'opzione "
        "--prefix DIR, oppure impostare la variabile d'ambiente KOVACONF_PREFIX, sulla sua "
        "cartella.\n\nPer provare la configurazione si può creare qui un'installazione "
        "dimostrativa, con QUARO in C:\\QUARO e i suoi database di esempio.");
}

// True when the user asked for the demo installation.
bool askForDemo(const QString& prefix) {
    QMessageBox box(QMessageBox::Information, kTitle, explanation(prefix));
    box.setObjectName(QStringLiteral("missingPrefix"));
    box.setInformativeText(whatToDo());
    QPushButton* createDemo =
        box.addButton(QStringLiteral("Crea installazione dimostrativa"), QMessageBox::AcceptRole);
    createDemo->setObjectName(QStringLiteral("createDemo"));
    box.addButton(QStringLiteral("Chiudi"), QMessageBox::RejectRole);
    box.setDefaultButton(createDemo);
    box.exec();
    // Any other way of closing the box, the Chiudi button included, gives false.
    return box.clickedButton() == createDemo;
}

bool buildDemo(const QString& prefix) {
    try {
        demo::buildDemoPrefix(prefix);
        return true;
    } catch (const KovaError& failure) {
        QMessageBox box(QMessageBox::Critical, kTitle,
                        QStringLiteral("Impossibile creare l'installazione dimostrativa in ") +
                            prefix);
        box.setObjectName(QStringLiteral("demoFailed"));
        box.setInformativeText(failure.text());
        box.exec();
        return false;
    }
}

} // namespace

bool preparePrefixForShowing() {
    const QString prefix = platform::Prefix::root();
    // A regular file at the prefix path is not a directory, so it leads to the dialog as if
    // nothing were there.
    if (QFileInfo(prefix).isDir())
        return true;
    // Short-circuit: the demo is built only when the user chose it.
    return askForDemo(prefix) && buildDemo(prefix);
}

} // namespace kovaconf::app
