/*
 * Checks the parsers of compiled help internals on hand-built bytes. parseSystemFile reads the
 * title and default topic from a system file of numbered records. mappedPage looks up a context
 * number in a map of number and offset pairs that point into a string table. pageCandidates lists
 * the paths under which a page name is tried. Damaged input must give empty results.
 */
#include "help/ChmContents.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace kovaconf::help;

namespace {

// Four little-endian bytes, the shape of each count, number and offset below.
QByteArray dword(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A record is a little-endian 16-bit code, a 16-bit data length, then the data; code 2 carries the
// default topic and code 3 the title in these tests.
QByteArray systemRecord(quint16 code, const QByteArray& data) {
    QByteArray record(4, '\0');
    qToLittleEndian(code, record.data());
    qToLittleEndian(quint16(data.size()), record.data() + 2);
    return record + data;
}

TEST(ChmContents, SystemFileGivesTitleAndDefaultTopic) {
    const QByteArray system = dword(3) + systemRecord(9, "HHA Version 4.74\0") +
                              systemRecord(2, QByteArray("index.htm\0", 10)) +
                              systemRecord(3, QByteArray("Guida \xe0 QUARO\0", 15));
    const ChmSystemInfo info = parseSystemFile(system);
    EXPECT_EQ(info.defaultTopic, "index.htm");
    EXPECT_EQ(decodeTitle(info.title), QStringLiteral("Guida à QUARO"));
}

TEST(ChmContents, DamagedSystemFileGivesWhatIsWhole) {
    const QByteArray title = systemRecord(3, QByteArray("Guida\0", 6));
    // Only eight of the record's thirteen bytes survive, so its length claims more than is there.
    const QByteArray cutTopic = systemRecord(2, "index.htm").left(8);
    EXPECT_EQ(parseSystemFile(dword(3) + title + cutTopic).title, "Guida");
    EXPECT_TRUE(parseSystemFile(dword(3) + cutTopic).defaultTopic.isEmpty());
    const QByteArray damagedFiles[] = {QByteArray(), QByteArray("\x03", 1),
                                       dword(3) + QByteArray("\x02", 1)};
    for (const QByteArray& damaged : damagedFiles) {
        const ChmSystemInfo info = parseSystemFile(damaged);
        EXPECT_TRUE(info.title.isEmpty());
        EXPECT_TRUE(info.defaultTopic.isEmpty());
    }
}

TEST(ChmContents, ContextMapGivesTheNameOfTheContextsPage) {
    const QByteArray strings("\0/build/a.htm\0b.htm\0", 20);
    // A byte count of 16 followed by two eight-byte entries: context 82 at string offset 1, and
    // context 170 at offset 14, just past the 12 characters of /build/a.htm and its terminator.
    const QByteArray ivb = dword(16) + dword(82) + dword(1) + dword(170) + dword(14);
    EXPECT_EQ(mappedPage(ivb, strings, 82), QByteArray("/build/a.htm"));
    EXPECT_EQ(mappedPage(ivb, strings, 170), QByteArray("b.htm"));
    EXPECT_EQ(mappedPage(ivb, strings, 7), std::nullopt);
}

TEST(ChmContents, DamagedContextMapGivesNothing) {
    const QByteArray strings("\0a.htm\0", 7);
    struct Case {
        const char* what;
        QByteArray ivb;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"count cut", QByteArray("\x08\0", 2)},
        {"name beyond the strings", dword(8) + dword(82) + dword(700)},
        {"empty name", dword(8) + dword(82) + dword(0)},
        {"declared beyond the data", dword(800) + dword(82)},
        {"entry cut by the count", dword(4) + dword(82) + dword(1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mappedPage(c.ivb, strings, 82), std::nullopt) << c.what;
}

TEST(ChmContents, PageCandidatesTryTheNameAsItStandsThenItsLastComponent) {
    using List = QList<QByteArray>;
    EXPECT_EQ(pageCandidates("man_quaro.htm"), List{"/man_quaro.htm"});
    EXPECT_EQ(pageCandidates("/man_quaro.htm"), List{"/man_quaro.htm"});
    EXPECT_EQ(pageCandidates("/tmp/build/man_quaro.htm"),
              (List{"/tmp/build/man_quaro.htm", "/man_quaro.htm"}));
    EXPECT_EQ(pageCandidates("html\\pagina.htm"), (List{"/html/pagina.htm", "/pagina.htm"}));
    EXPECT_EQ(pageCandidates("cartella/"), List{"/cartella/"});
}

} // namespace
