// A fresh prefix in a temporary directory for one test; the process's prefix points
// at it while the object lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kovaconf::testing {

class TempPrefix {
public:
    TempPrefix();
    ~TempPrefix();
    TempPrefix(const TempPrefix&) = delete;
    TempPrefix& operator=(const TempPrefix&) = delete;

    // The native root of the prefix.
    QString root() const;

    // A native path inside the prefix ("drive_c/QUARO").
    QString path(const QString& relativePath) const;

    // Creates a file (and its folders) inside the prefix with the given bytes.
    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relativePath) const;
    void makeDirectory(const QString& relativePath) const;

private:
    QTemporaryDir m_directory;
};

} // namespace kovaconf::testing
