// The version resource reader on real PE32 and PE32+ libraries, and on every truncated and
// corrupted variant of them.
#include "services/PeVersionReader.h"

#include <QFile>
#include <gmock/gmock.h>
#include <ostream>

namespace kovaconf::services {
namespace {

// On an open failure the test is marked failed, and readAll on the unopened file gives empty
// bytes.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(KOVACONF_FIXTURES_DIR "/pe/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Reads four bytes little-endian: bytes 01 02 03 04 at offset give 0x04030201.
quint32 u32(const QByteArray& bytes, qsizetype offset) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// Writes value as four little-endian bytes, the inverse of u32.
void putU32(QByteArray& bytes, qsizetype offset, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct FixtureCase {
    const char* file;
    std::optional<FileVersion> version;
};

const FixtureCase kFixtures[] = {
    {"version32.dll", FileVersion{4, 20, 0, 0}},
    {"version64.dll", FileVersion{4, 20, 0, 0}},
    {"parts64.dll", FileVersion{1, 40000, 3, 65535}},
    {"noversion32.dll", std::nullopt},
};

// Printed by its file, so that the tests keep their names from one build to the next.
void PrintTo(const FixtureCase& fixture, std::ostream* out) {
    *out << fixture.file;
}

class PeFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PeFixture, ReadsTheFileVersionOfTheFixedFileInfo) {
    EXPECT_EQ(readFileVersion(fixture(GetParam().file)), GetParam().version);
}

TEST_P(PeFixture, EveryTruncationGivesNothingOrTheRightVersion) {
    const QByteArray image = fixture(GetParam().file);
    for (qsizetype length = 0; length < image.size(); ++length) {
        // Each proper prefix of the image, from zero bytes up, is read; giving no version is
        // allowed, but a wrong version is not.
        const std::optional<FileVersion> version = readFileVersion(image.first(length));
        if (version) {
            EXPECT_EQ(version, GetParam().version) << "length " << length;
        }
    }
}

TEST_P(PeFixture, EveryCorruptedByteIsSurvived) {
    const QByteArray image = fixture(GetParam().file);
    int readable = 0;
    for (qsizetype offset = 0; offset < image.size(); ++offset) {
        // Each byte is flipped twice, once fully and once in its top bit alone, giving two damaged
        // copies per byte.
        for (const char mask : {'\xff', '\x80'}) {
            QByteArray corrupted = image;
            corrupted[offset] = static_cast<char>(corrupted[offset] ^ mask);
            readable += readFileVersion(corrupted).has_value() ? 1 : 0;
        }
    }
    // Most bytes of a library are not on the path to its version.
    if (GetParam().version) {
        // Demands that more than half of the damaged copies still read a version; a library with
        // no version only has to survive them.
        EXPECT_GT(readable, image.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PeFixture, ::testing::ValuesIn(kFixtures), [](const auto& testInfo) {
        // Names each case by its file before the first dot, so version32.dll gives version32.
        return QString::fromLatin1(testInfo.param.file).section(u'.', 0, 0).toStdString();
    });

// Where the structures of a fixture are, found as a reader of the format would.
struct Landmarks {
    qsizetype pe = 0;
    qsizetype optional = 0;
    qsizetype resourceRoot = 0;
    qsizetype versionTypeEntry = 0;
    qsizetype fixedFileInfo = 0;
    qsizetype versionKey = 0;
};

// Follows the PE header offset at 0x3C; the optional header starts 24 bytes later, and the section
// table starts after it, its size being the low 16 bits at pe+20.
Landmarks landmarks(const QByteArray& image) {
    Landmarks marks;
    marks.pe = u32(image, 0x3C);
    marks.optional = marks.pe + 24;
    const qsizetype sections = marks.optional + (u32(image, marks.pe + 20) & 0xFFFF);
    // Steps through 40-byte section headers until .rsrc, taking the resource root from the offset
    // 20 bytes into that header.
    for (qsizetype section = sections; section + 40 <= image.size(); section += 40) {
        if (image.mid(section, 6) == QByteArray(".rsrc\0", 6)) {
            marks.resourceRoot = u32(image, section + 20);
            break;
        }
    }
    const qsizetype entries = marks.resourceRoot + 16;
    // Scans at most sixteen 8-byte entries after the 16-byte directory header for the one whose id
    // is 16, the type the corruptions call RT_VERSION.
    for (qsizetype entry = entries; entry < entries + 8 * 16; entry += 8) {
        if (u32(image, entry) == 16) {
            marks.versionTypeEntry = entry;
            break;
        }
    }
    // Both are the first occurrence of their byte pattern, or -1 if absent, which the ASSERT_GT
    // checks reject.
    marks.fixedFileInfo = image.indexOf(QByteArray("\xbd\x04\xef\xfe", 4));
    marks.versionKey = image.indexOf(QByteArray("V\0S\0_\0V\0E\0R", 11));
    return marks;
}

struct Corruption {
    const char* what;
    void (*apply)(QByteArray& image, const Landmarks& marks);
};

const Corruption kCorruptions[] = {
    {"no MZ", [](QByteArray& image, const Landmarks&) { image[0] = 'Z'; }},
    {"PE header beyond the file",
     [](QByteArray& image, const Landmarks&) { putU32(image, 0x3C, 0xFFFFFFF0); }},
    {"PE header at a negative-looking offset",
     [](QByteArray& image, const Landmarks&) { putU32(image, 0x3C, 0x80000000); }},
    {"no PE signature", [](QByteArray& image, const Landmarks& m) { image[m.pe] = 'X'; }},
    {"unknown optional header",
     [](QByteArray& image, const Landmarks& m) { image[m.optional] = 0x07; }},
    {"optional header too short for the resource directory",
     [](QByteArray& image, const Landmarks& m) {
         image[m.pe + 20] = 80;
         image[m.pe + 21] = 0;
     }},
    {"two data directories only",
     [](QByteArray& image, const Landmarks& m) {
         const bool pe32 = image[m.optional] == 0x0B && image[m.optional + 1] == 0x01;
         putU32(image, m.optional + (pe32 ? 92 : 108), 2);
     }},
    {"no sections",
     [](QByteArray& image, const Landmarks& m) {
         image[m.pe + 6] = 0;
         image[m.pe + 7] = 0;
     }},
    {"no RT_VERSION type",
     [](QByteArray& image, const Landmarks& m) { putU32(image, m.versionTypeEntry, 17); }},
    {"version type points at the root (a cycle)",
     [](QByteArray& image, const Landmarks& m) {
         // Sets the directory bit with offset 0, so the version type leads back to the resource
         // root.
         putU32(image, m.versionTypeEntry + 4, 0x80000000);
     }},
    {"version type points at itself one level down",
     [](QByteArray& image, const Landmarks& m) {
         // The entry's offset without the directory bit is its subdirectory; that subdirectory's
         // first entry, after its 16-byte header, gets its offset field pointed back at itself.
         const quint32 nameDirectory = u32(image, m.versionTypeEntry + 4) & 0x7FFFFFFF;
         putU32(image, m.resourceRoot + nameDirectory + 16 + 4, 0x80000000 | nameDirectory);
     }},
    {"version type entry is data, not a directory",
     [](QByteArray& image, const Landmarks& m) {
         // Clearing the directory bit makes the entry look like a data leaf.
         putU32(image, m.versionTypeEntry + 4, u32(image, m.versionTypeEntry + 4) & 0x7FFFFFFF);
     }},
    {"version directory beyond the resources",
     [](QByteArray& image, const Landmarks& m) {
         // The directory bit stays set, but the offset lies far past the resources.
         putU32(image, m.versionTypeEntry + 4, 0xFFFFFFF0);
     }},
    {"entry count beyond the file",
     [](QByteArray& image, const Landmarks& m) {
         // Both 16-bit entry counts of the root become 0xFFFF, so the entries would run past the
         // end of the file.
         image[m.resourceRoot + 14] = '\xff';
         image[m.resourceRoot + 15] = '\xff';
         image[m.resourceRoot + 12] = '\xff';
         image[m.resourceRoot + 13] = '\xff';
     }},
    {"wrong fixed-info signature",
     [](QByteArray& image, const Landmarks& m) { image[m.fixedFileInfo] = 0; }},
    {"wrong key", [](QByteArray& image, const Landmarks& m) { image[m.versionKey] = 'W'; }},
    {"no value",
     [](QByteArray& image, const Landmarks& m) {
         // The two bytes at key-4 hold the value length of the block the key belongs to; zeroing
         // them leaves the block without its fixed file info.
         image[m.versionKey - 4] = 0;
         image[m.versionKey - 3] = 0;
     }},
    {"block longer than its resource",
     [](QByteArray& image, const Landmarks& m) {
         // The two bytes at key-6 hold the block's own length; 0xFFFF makes it reach past its
         // resource.
         image[m.versionKey - 6] = '\xff';
         image[m.versionKey - 5] = '\xff';
     }},
};

TEST(PeCorruption, EachDamagedStructureGivesNoVersion) {
    // Each corruption is applied to a fresh copy, so only one structure is damaged at a time.
    for (const char* file : {"version32.dll", "version64.dll"}) {
        const QByteArray image = fixture(file);
        const Landmarks marks = landmarks(image);
        ASSERT_GT(marks.resourceRoot, 0) << file;
        ASSERT_GT(marks.versionTypeEntry, 0) << file;
        ASSERT_GT(marks.fixedFileInfo, 0) << file;
        ASSERT_GT(marks.versionKey, 0) << file;
        for (const Corruption& corruption : kCorruptions) {
            QByteArray damaged = image;
            corruption.apply(damaged, marks);
            EXPECT_EQ(readFileVersion(damaged), std::nullopt) << file << ": " << corruption.what;
        }
    }
}

TEST(PeCorruption, ArbitraryBytesHaveNoVersion) {
    EXPECT_EQ(readFileVersion({}), std::nullopt);
    // "MZ" converts to a two-byte array: a signature with nothing after it.
    EXPECT_EQ(readFileVersion("MZ"), std::nullopt);
    EXPECT_EQ(readFileVersion(QByteArray(4096, '\0')), std::nullopt);
    EXPECT_EQ(readFileVersion(QByteArray(QByteArray("MZ") + QByteArray(4094, '\xff'))),
              std::nullopt);
}

} // namespace
} // namespace kovaconf::services
