#include "ChmBrowser.h"

#include "ChmFile.h"

#include <QImage>
#include <QTextDocument>

namespace kovaconf::help {

namespace {

const QString chmScheme = QStringLiteral("chm");

} // namespace

ChmBrowser::ChmBrowser(std::shared_ptr<const ChmFile> file, QWidget* parent)
    : QTextBrowser(parent)
    , m_file(std::move(file)) {
    setObjectName(QStringLiteral("pagina"));
}

QUrl ChmBrowser::urlOf(const QByteArray& objectPath) {
    QUrl url;
    url.setScheme(chmScheme);
    url.setPath(QString::fromUtf8(objectPath));
    return url;
}

QVariant ChmBrowser::loadResource(int type, const QUrl& name) {
    // Only the help file's own objects: a page never reaches the network or the disk.
    if (name.scheme() != chmScheme)
        return {};
    const auto bytes = m_file->object(name.path(QUrl::FullyDecoded).toUtf8());
    if (!bytes)
        return {};
    if (type == QTextDocument::ImageResource)
        return QImage::fromData(*bytes);
    return *bytes;
}

} // namespace kovaconf::help
