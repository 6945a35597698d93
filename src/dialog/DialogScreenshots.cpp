/*
 * Produces pictures of the dialog without showing it. The form is loaded for the mode off screen,
 * each tab is made current in turn and grabbed to a PNG, and the printer wizard is grabbed last.
 * Each picture is encoded in memory and then replaces its file atomically. When a picture fails,
 * the form is closed and the KovaError reaches the caller.
 */
#include "DialogScreenshots.h"

#include "DialogTexts.h"
#include "frmConfigura.h"
#include "platform/AtomicFile.h"
#include "platform/KovaError.h"
#include "wizard/hlpWizard2.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

namespace kovaconf::dialog {

namespace {

QString pictureName(int index, const QString& title) {
    // The number counts from 1: index 0 with the title Licenza gives frmConfigura-1-Licenza.png.
    return QStringLiteral("frmConfigura-%1-%2.png").arg(index + 1).arg(title);
}

// The picture is made in memory and replaces the file whole: a full disk never leaves a
// truncated picture behind.
void savePicture(QWidget& window, const QString& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().save(&buffer, "PNG"))
        throw KovaError(errors::PathFileAccessError, texts::imageNotWritten(file));
    QString error;
    if (!platform::replaceFileAtomically(file, bytes, &error))
        throw KovaError(errors::PathFileAccessError, error);
}

// The printer wizard as the installation page opens it, on the dialog's home directory.
QString writeWizardScreenshot(const QString& dirHome, const QString& directory) {
    wizard::hlpWizard2 printerWizard(dirHome);
    printerWizard.setAttribute(Qt::WA_DontShowOnScreen);
    printerWizard.show();
    // Processing pending events lets the wizard lay itself out and paint before grab takes the
    // picture; the page loop does the same after each tab change.
    QCoreApplication::processEvents();
    const QString file = QDir(directory).filePath(QStringLiteral("hlpWizard2.png"));
    savePicture(printerWizard, file);
    printerWizard.close();
    return file;
}

} // namespace

QStringList writeDialogScreenshots(bool modoTM, const QString& directory) {
    if (!QDir().mkpath(directory))
        throw KovaError(errors::PathNotFound, texts::directoryNotCreated(directory));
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
        try {
            savePicture(form, file);
        } catch (const KovaError&) {
            // The form is closed before the error goes on, so no off-screen window stays open.
            form.close();
            throw;
        }
        written.append(file);
    }
    tabs->setCurrentIndex(0);
    // The home directory is read from the dialog's state before the close and then passed to the
    // wizard.
    const QString dirHome = form.state().DirHome;
    form.close();
    written.append(writeWizardScreenshot(dirHome, directory));
    return written;
}

} // namespace kovaconf::dialog
