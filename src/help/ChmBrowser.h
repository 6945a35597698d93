// The page view of the help window: a text browser whose pages, images and links come from
// inside one compiled help file, addressed as chm:/path.
#pragma once

#include <QTextBrowser>
#include <memory>

namespace kovaconf::help {

class ChmFile;

class ChmBrowser final : public QTextBrowser {
    Q_OBJECT

public:
    ChmBrowser(std::shared_ptr<const ChmFile> file, QWidget* parent);

    // The address of an object of the file, for setSource.
    static QUrl urlOf(const QByteArray& objectPath);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::shared_ptr<const ChmFile> m_file;
};

} // namespace kovaconf::help
