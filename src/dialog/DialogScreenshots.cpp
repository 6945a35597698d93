#include "DialogScreenshots.h"

#include "frmConfigura.h"
#include "platform/KovaError.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

namespace kovaconf::dialog {

namespace {

QString pictureName(int index, const QString& title) {
    return QStringLiteral("frmConfigura-%1-%2.png").arg(index + 1).arg(title);
}

} // namespace

QStringList writeDialogScreenshots(bool modoTM, const QString& directory) {
    if (!QDir().mkpath(directory))
        throw KovaError(errors::PathNotFound,
                        QStringLiteral("Impossibile creare la directory ") + directory);
    frmConfigura form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.carica(modoTM);
    form.show();
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QStringList written;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString file = QDir(directory).filePath(pictureName(i, tabs->tabText(i)));
        if (!form.grab().save(file, "PNG")) {
            form.close();
            throw KovaError(errors::PathFileAccessError,
                            QStringLiteral("Impossibile scrivere l'immagine ") + file);
        }
        written.append(file);
    }
    tabs->setCurrentIndex(0);
    form.close();
    return written;
}

} // namespace kovaconf::dialog
