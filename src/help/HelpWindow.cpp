/*
 * Builds the top-level help window: one ChmBrowser filling a margin-less layout, titled from the
 * file and deleted when it is closed. showTopic moves the browser and brings the window forward.
 */
#include "HelpWindow.h"

#include "ChmBrowser.h"
#include "ChmFile.h"

#include <QVBoxLayout>

namespace kovaconf::help {

namespace {

constexpr QSize initialSize(720, 560);

} // namespace

HelpWindow::HelpWindow(std::shared_ptr<const ChmFile> file, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_file(std::move(file))
    , m_browser(new ChmBrowser(m_file, this)) {
    setObjectName(QStringLiteral("finestraGuida"));
    // A window owned by the modal dialog stays usable while the dialog is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_file->title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(initialSize);
}

void HelpWindow::showTopic(const QByteArray& objectPath) {
    m_browser->setSource(ChmBrowser::urlOf(objectPath));
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

} // namespace kovaconf::help
