/*
 * Gives each test its own prefix. The constructor points platform::Prefix at a new temporary
 * directory and the destructor clears it, while the helpers map relative paths onto that directory
 * to write, read and create files and folders. QTemporaryDir removes the directory with the
 * object, so nothing written during a test outlives it.
 */
#include "TempPrefix.h"

#include "platform/Prefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kovaconf::testing {

TempPrefix::TempPrefix() {
    // A failed directory is reported, but the prefix is set regardless.
    EXPECT_TRUE(m_directory.isValid());
    platform::Prefix::setRoot(m_directory.path());
}

TempPrefix::~TempPrefix() {
    // Resets to an empty root, not to whatever root was set before.
    platform::Prefix::setRoot(QString());
}

QString TempPrefix::root() const {
    return m_directory.path();
}

QString TempPrefix::path(const QString& relativePath) const {
    // Plain concatenation without normalisation: "drive_c/QUARO" becomes "<tmp>/drive_c/QUARO".
    return m_directory.path() + QLatin1Char('/') + relativePath;
}

void TempPrefix::writeFile(const QString& relativePath, const QByteArray& bytes) const {
    const QString target = path(relativePath);
    // Parent folders are created first, so nested relative paths can be written directly.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    // ASSERT in a void helper ends only this helper; the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << target.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TempPrefix::readFile(const QString& relativePath) const {
    QFile file(path(relativePath));
    // A missing or unreadable file reads as empty, just like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TempPrefix::makeDirectory(const QString& relativePath) const {
    QDir().mkpath(path(relativePath));
}

} // namespace kovaconf::testing
