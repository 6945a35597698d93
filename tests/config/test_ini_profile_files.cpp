/*
 * Tests getPrivateProfileString, writePrivateProfileString and writePrivateProfileStrings on real
 * files in a temporary prefix: failed writes, ordered batches of edits, changes made by other
 * processes, damaged content and very long lines. Reads go through IniFileCache, so several tests
 * check when a parsed file is reused and when a change forces a new parse, within and across
 * FactsScope operations. FileSizeLimit lowers RLIMIT_FSIZE so a write fails partway, which shows
 * that an unfinished write leaves the old file in place. Some tests sleep before reading because
 * the cache keeps a file only once it has settled.
 */
#include "TempPrefix.h"
#include "config/IniFileCache.h"
#include "config/IniProfile.h"
#include "platform/FactsScope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>

using kovaconf::config::getPrivateProfileString;
using kovaconf::config::ProfileEdit;
using kovaconf::config::writePrivateProfileString;
using kovaconf::config::writePrivateProfileStrings;
using kovaconf::testing::TempPrefix;

namespace {

// The same file as the profile functions name it, with a C: path.
const QString filePath = QStringLiteral("C:\\DATI\\TEST.INI");
// The same file's location relative to the prefix root.
const QString nativeName = QStringLiteral("drive_c/DATI/TEST.INI");

// Reads with an empty default and a 255-character buffer, so long values come back cut to 254.
QString read(const QString& section, const QString& key, const QString& path = filePath) {
    QString returned;
    getPrivateProfileString(section, key, QStringLiteral(""), returned, 255, path);
    return returned;
}

// Lowers the process's file-size limit while it lives, so a write beyond it fails
// the way a full disk would.
class FileSizeLimit {
public:
    // The current limit is saved for the destructor. SIGXFSZ is ignored so that going past the
    // limit makes the write fail with an error rather than ending the process. Only the soft limit
    // is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse order: the limit first, then the signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

// An 8000-byte value against a 4096-byte limit makes the write fail. The original bytes, the
// folder's single file and both reads must all be as before.
TEST(IniFile, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    const TempPrefix prefix;
    const QByteArray original = "; intestazione\r\n[s]\r\nk=vecchio\r\n";
    prefix.writeFile(nativeName, original);
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("vecchio"));

    QString error;
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("grande"),
                                               QString(8000, QLatin1Char('x')), filePath, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(prefix.readFile(nativeName), original);
    // Listing the folder shows that no temporary file from the failed write remains.
    EXPECT_EQ(QDir(prefix.path(QStringLiteral("drive_c/DATI"))).entryList(QDir::Files),
              QStringList{QStringLiteral("TEST.INI")});
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("vecchio"));
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("grande")), QString());
}

// Several edits make one write: when it fails, none of them is in the file.
TEST(IniFile, InterruptedWriteOfSeveralEditsLeavesNoneOfThem) {
    const TempPrefix prefix;
    const QByteArray original = "[s]\r\nk=vecchio\r\n";
    prefix.writeFile(nativeName, original);

    QString error;
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(writePrivateProfileStrings(
            {{QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("nuovo")},
             {QStringLiteral("t"), QStringLiteral("piccolo"), QStringLiteral("1")},
             {QStringLiteral("t"), QStringLiteral("grande"), QString(8000, QLatin1Char('x'))}},
            filePath, &error));
    }
    // The error must state the size cause, and the small edit to section t must be absent too.
    EXPECT_TRUE(error.contains(QStringLiteral("File troppo grande"))) << error.toStdString();
    EXPECT_EQ(prefix.readFile(nativeName), original);
    EXPECT_EQ(read(QStringLiteral("t"), QStringLiteral("piccolo")), QString());
}

// Each edit sees the lines the ones before it wrote; a refused edit is skipped, the rest made,
// and its reason is the result's.
TEST(IniFile, EditsOfOneWriteFollowEachOtherInOrder) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=vecchio\r\nvia=1\r\n");
    const std::vector<ProfileEdit> edits{
        {QStringLiteral("s"), QString(), QString()},
        {QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("due")},
        {QStringLiteral("s"), QStringLiteral("k3"), QStringLiteral("tre")},
        {QStringLiteral("s"), QStringLiteral("K2"), QString()},
        {QStringLiteral("s"), QStringLiteral("bad=key"), QStringLiteral("x")},
        {QString(), QStringLiteral("k"), QStringLiteral("x")},
        {QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("ultimo")},
    };
    QString error;
    // Traced: the null key removes section s, and "S"/k2 creates it again under that spelling. k3
    // is added, and the null value for K2 deletes k2 without regard to case. bad=key is refused,
    // and its message becomes the error. The edit with a null section changes nothing in the file,
    // and t/x is still written. So the call returns false even though later edits landed.
    EXPECT_FALSE(writePrivateProfileStrings(edits, filePath, &error));
    EXPECT_EQ(error, QStringLiteral("Il nome della chiave non è valido: \"bad=key\"."));
    EXPECT_EQ(prefix.readFile(nativeName), QByteArray("[S]\r\nk3=tre\r\n[t]\r\nx=ultimo\r\n"));

    // Deletions alone in a file that does not exist create nothing.
    EXPECT_TRUE(writePrivateProfileStrings({{QStringLiteral("s"), QString(), QString()},
                                            {QStringLiteral("s"), QStringLiteral("k"), QString()}},
                                           QStringLiteral("C:\\DATI\\NUOVO.INI"), &error));
    EXPECT_FALSE(QFile::exists(prefix.path(QStringLiteral("drive_c/DATI/NUOVO.INI"))));
}

// A same-size rewrite by another process with a later modification time must be seen, so the cache
// cannot rely on size alone.
TEST(IniFile, ChangeByAnotherProcessIsSeenByTheNextRead) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=uno\r\n");
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));

    // Same size, rewritten in place by another process with a new modification time.
    QProcess other;
    // "$0" is the path passed as the next argument, which keeps it out of the script's quoting.
    other.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("printf '[s]\\r\\nk=due\\r\\n' > \"$0\"; "
                                "touch -d '2030-01-01 00:00:00' \"$0\""),
                 prefix.path(nativeName)});
    ASSERT_TRUE(other.waitForFinished());
    ASSERT_EQ(other.exitCode(), 0);
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("due"));
}

// The reads of one operation see one version of the file, but its own writes at once; the next
// operation sees what another process wrote in between.
TEST(IniFile, ReadsOfOneOperationSeeItsWritesAndTheNextOneSeesOtherProcesses) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=uno\r\n");
    QThread::msleep(150); // a file is kept only once it has settled
    {
        // Within one FactsScope, the write is visible to the very next read.
        const kovaconf::platform::FactsScope operation;
        ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));
        ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                              QStringLiteral("due"), filePath));
        EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("due"));
    }
    QThread::msleep(150);
    {
        // A new operation after the pause reads the value the earlier operation wrote.
        const kovaconf::platform::FactsScope operation;
        ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("due"));
    }
    // Written after the second scope ended, so the third scope must read tre.
    prefix.writeFile(nativeName, "[s]\r\nk=tre\r\n");
    const kovaconf::platform::FactsScope operation;
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("tre"));
}

// Between two reads another process renames a folder on the file's path to another spelling:
// the second read finds the file there, though the first one's path is kept.
TEST(IniFile, FolderRenamedBetweenTwoReadsIsFollowed) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=uno\r\n");
    QThread::msleep(150); // what the first read keeps is kept only once it has settled
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));

    // The real spelling of a folder on the path changes, while the C: path stays the same.
    ASSERT_TRUE(QDir().rename(prefix.path(QStringLiteral("drive_c/DATI")),
                              prefix.path(QStringLiteral("drive_c/dati"))));
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));
    // New content under the new spelling shows the read follows the folder rather than a copy kept
    // from before.
    prefix.writeFile(QStringLiteral("drive_c/dati/TEST.INI"), "[s]\r\nk=due\r\n");
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("due"));
}

// Both files get the same modification time and the same size, so only the new file identity from
// the rename tells them apart.
TEST(IniFile, ReplacementWithTheSameSizeAndTimeIsSeenByTheNextRead) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=uno\r\n");
    const QDateTime stamp(QDate(2024, 5, 1), QTime(12, 0));
    QFile first(prefix.path(nativeName));
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    ASSERT_TRUE(first.setFileTime(stamp, QFileDevice::FileModificationTime));
    first.close();
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("uno"));

    // Another process replaces the file by a rename: a new file identity.
    prefix.writeFile(QStringLiteral("drive_c/DATI/NUOVO.TMP"), "[s]\r\nk=tre\r\n");
    QFile second(prefix.path(QStringLiteral("drive_c/DATI/NUOVO.TMP")));
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    ASSERT_TRUE(second.setFileTime(stamp, QFileDevice::FileModificationTime));
    second.close();
    // std::rename replaces the target in one step, as another process would.
    ASSERT_EQ(std::rename(QFile::encodeName(second.fileName()).constData(),
                          QFile::encodeName(prefix.path(nativeName)).constData()),
              0);
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("tre"));
}

TEST(IniFile, SameSizeRewriteRightAfterAReadIsSeen) {
    const TempPrefix prefix;
    // File times advance by clock ticks: rewrites within one tick keep the same stamp.
    prefix.writeFile(nativeName, "[s]\r\nk=0\r\n");
    const QString native = prefix.path(nativeName);
    const QString path = native; // read by its native path: nothing but the file in between
    QFile file(native);
    // Unbuffered, so each one-byte write reaches the file before the read that follows it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    for (char digit = '1'; digit <= '9'; ++digit) {
        // Offset 7 is the value's byte: "[s]\r\n" takes five bytes and "k=" two more.
        ASSERT_TRUE(file.seek(7));
        ASSERT_EQ(file.write(&digit, 1), 1);
        EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k"), path),
                  QString(QLatin1Char(digit)));
    }
}

// The write starts from the file as it is now, so altro=2 survives and j=3 is added after it in
// section s.
TEST(IniFile, WriteAfterExternalChangeKeepsTheExternalChange) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=1\r\n");
    ASSERT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("1"));
    prefix.writeFile(nativeName, "[s]\r\nk=1\r\naltro=2\r\n");
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("j"),
                                          QStringLiteral("3"), filePath));
    EXPECT_EQ(prefix.readFile(nativeName), "[s]\r\nk=1\r\naltro=2\r\nj=3\r\n");
}

// Random bytes follow no BOM, a UTF-16LE BOM, that BOM plus one byte, or a UTF-8 BOM. The read
// must not crash, and the write must keep every original byte and add the new section.
TEST(IniFile, BinaryGarbageNeitherCrashesNorBreaksTheWriter) {
    const TempPrefix prefix;
    std::mt19937 random(20240501);
    QByteArray garbage(256 * 1024, '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(random() & 0xFF);
    for (const QByteArray& start : {QByteArray(), QByteArray("\xFF\xFE"),
                                    QByteArray("\xFF\xFE\x01"), QByteArray("\xEF\xBB\xBF")}) {
        const QByteArray content = start + garbage + "\n[s]\nk=v";
        prefix.writeFile(nativeName, content);
        QString returned;
        getPrivateProfileString(QStringLiteral("s"), QStringLiteral("k"), QString(), returned, 255,
                                filePath);
        // With \xFF\xFE\x01 the length is 3 + 262144 + 8, which is odd, so the UTF-16 content
        // cannot be whole; there the write must fail and leave the bytes as they were.
        const bool truncatedUtf16 = start.startsWith("\xFF\xFE") && content.size() % 2 != 0;
        ASSERT_EQ(writePrivateProfileString(QStringLiteral("nuova"), QStringLiteral("k"),
                                            QStringLiteral("v"), filePath),
                  !truncatedUtf16);
        const QByteArray after = prefix.readFile(nativeName);
        if (truncatedUtf16) {
            EXPECT_EQ(after, content);
            continue;
        }
        // The original content must stay as the file's prefix, with the new section added after
        // it.
        EXPECT_TRUE(after.startsWith(content)) << "the garbage lines must be kept";
        EXPECT_EQ(read(QStringLiteral("nuova"), QStringLiteral("k")), QStringLiteral("v"));
    }
}

// A 1 MiB line is read cut to 254 characters without disturbing the key after it. Rewriting j
// keeps the long line byte for byte and gives j its line ending.
TEST(IniFile, MegabyteLineIsReadCutToTheBuffer) {
    const TempPrefix prefix;
    const QByteArray line = "k=" + QByteArray(1024 * 1024, 'y');
    prefix.writeFile(nativeName, "[s]\r\n" + line + "\r\nj=1");
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("k")), QString(254, QLatin1Char('y')));
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("j")), QStringLiteral("1"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("j"),
                                          QStringLiteral("2"), filePath));
    EXPECT_EQ(prefix.readFile(nativeName), "[s]\r\n" + line + "\r\nj=2\r\n");
}

// The modification time is set a minute back so the 20 MiB file counts as settled and is kept. Two
// loads must share one parsed document, and a write must replace it.
TEST(IniFile, AFileOfAnySizeIsParsedOnceWhileItIsUnchanged) {
    const TempPrefix prefix;
    prefix.writeFile(nativeName, "[s]\r\nk=" + QByteArray(20 * 1024 * 1024, 'y') + "\r\n");
    QFile file(prefix.path(nativeName));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    file.close();
    // The cache is process-wide, so it persists across the tests in this binary.
    auto& cache = kovaconf::config::IniFileCache::instance();
    const auto first = cache.load(prefix.path(nativeName));
    ASSERT_NE(first.document, nullptr);
    EXPECT_EQ(cache.load(prefix.path(nativeName)).document, first.document);

    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("j"),
                                          QStringLiteral("1"), filePath));
    EXPECT_EQ(read(QStringLiteral("s"), QStringLiteral("j")), QStringLiteral("1"));
    EXPECT_NE(cache.load(prefix.path(nativeName)).document, first.document);
}

} // namespace
