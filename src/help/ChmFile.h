// One compiled help file open for reading through chmlib: its pages and images by their paths
// inside the file, its title, its default topic and its context map.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct chmFile;

namespace kovaconf::help {

class ChmFile {
public:
    // The file at the native path, or nullptr when it is missing or is no compiled help.
    static std::unique_ptr<ChmFile> open(const QString& nativePath);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // The bytes of the object at `path` ("/page.htm"; case does not matter); nullopt when the
    // file holds no such object or cannot give it whole.
    std::optional<QByteArray> object(const QByteArray& path) const;

    // The title recorded by the compiler; empty when there is none.
    QString title() const;

    // The path of the default topic, or of the page mapped to the context number; nullopt
    // when there is none or the file does not hold that page.
    std::optional<QByteArray> defaultTopic() const;
    std::optional<QByteArray> contextTopic(quint32 context) const;

private:
    explicit ChmFile(::chmFile* handle);
    // The first of the candidate names that the file holds.
    std::optional<QByteArray> existingPage(const QByteArray& name) const;

    ::chmFile* m_handle;
};

} // namespace kovaconf::help
