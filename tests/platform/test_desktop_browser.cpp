/*
 * Checks that DesktopBrowser turns a Windows-style help path into a native file URL and hands it
 * to the desktop opener. RecordingOpener places a shell script named xdg-open first on PATH for as
 * long as it lives. The script writes its first argument to a record file, and opened() polls for
 * that file to appear.
 */
#include "TempPrefix.h"
#include "platform/DesktopBrowser.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using kovaconf::platform::DesktopBrowser;
using kovaconf::testing::TempPrefix;

namespace {

// Puts a recording opener first on PATH while it lives.
class RecordingOpener {
public:
    explicit RecordingOpener(const TempPrefix& prefix)
        : m_record(prefix.path(QStringLiteral("opened.txt")))
        , m_savedPath(qgetenv("PATH")) {
        const QString script = prefix.path(QStringLiteral("bin/xdg-open"));
        // The script writes to "$0.tmp" and then renames it over the record, so the poller never
        // reads a half-written argument.
        const QString body = QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv "
                                            "\"$0.tmp\" \"%1\"\n")
                                 .arg(m_record);
        prefix.writeFile(QStringLiteral("bin/xdg-open"), body.toUtf8());
        QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder is put in front of the saved PATH, so this xdg-open is found before
        // any installed one.
        QByteArray path = QFileInfo(script).absolutePath().toUtf8();
        path.append(':').append(m_savedPath);
        qputenv("PATH", path);
    }
    // Restores PATH exactly as it was found.
    ~RecordingOpener() { qputenv("PATH", m_savedPath); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // What the opener was given; empty when it did not run within a generous wait.
    QString opened() const {
        // Polls every 20 ms for up to ten seconds, because the opener may run after navigate has
        // returned.
        const QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(m_record) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile file(m_record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString m_record;
    QByteArray m_savedPath;
};

TEST(DesktopBrowser, HandsThePagesNativeFileUrlToTheDesktopOpener) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/QUARO/help/maschera Frase.htm"), "<html/>");
    const RecordingOpener opener(prefix);
    // The path differs in letter case from the folders on disk (QUARO/help). The expected URL uses
    // the real folder names and encodes the space as %20.
    DesktopBrowser().navigate(QStringLiteral("c:\\quaro\\HELP\\maschera Frase.htm"));
    // The temporary prefix's own path holds no character that a URL encodes.
    const QString folder =
        QFileInfo(prefix.path(QStringLiteral("drive_c/QUARO/help"))).canonicalFilePath();
    const QString expected = QStringLiteral("file://%1/maschera%20Frase.htm").arg(folder);
    EXPECT_EQ(opener.opened(), expected);
}

} // namespace
