#include "DesktopBrowser.h"

#include "WindowsPath.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kovaconf::platform {

void DesktopBrowser::navigate(const QString& windowsPath) {
    const QString url = QUrl::fromLocalFile(QFileInfo(toNativePath(windowsPath)).absoluteFilePath())
                            .toString(QUrl::FullyEncoded);
    // The opener returns at once and the browser lives on its own; a desktop without one shows
    // nothing, as a machine without Internet Explorer did.
    QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

} // namespace kovaconf::platform
