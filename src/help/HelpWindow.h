// The help window of one compiled help file: its title from the file, its pages in a text
// browser, moved to a topic on each request.
#pragma once

#include <QWidget>
#include <memory>

namespace kovaconf::help {

class ChmBrowser;
class ChmFile;

class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    // A window on `file`, owned by `owner` (a window of the caller, or none).
    HelpWindow(std::shared_ptr<const ChmFile> file, QWidget* owner);

    // Shows the page at the object path and brings the window to the front.
    void showTopic(const QByteArray& objectPath);

    const std::shared_ptr<const ChmFile>& file() const { return m_file; }
    ChmBrowser& browser() const { return *m_browser; }

private:
    std::shared_ptr<const ChmFile> m_file;
    ChmBrowser* m_browser;
};

} // namespace kovaconf::help
