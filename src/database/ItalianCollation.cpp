#include "ItalianCollation.h"

#include "SqliteHandle.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <array>

namespace kovaconf::database {

namespace {

struct Weight {
    char32_t letter; // the character without its accent, in capitals
    char32_t accent; // its combining mark, 0 when it has none
};

Weight weigh(char32_t c) {
    char32_t base = c;
    char32_t accent = 0;
    // A letter with several marks (Ǖ) decomposes step by step down to its plain letter.
    while (QChar::decompositionTag(base) == QChar::Canonical) {
        const QString parts = QChar::decomposition(base);
        const QList<uint> codePoints = parts.toUcs4();
        if (codePoints.isEmpty())
            break;
        base = codePoints.first();
        if (codePoints.size() > 1 && accent == 0)
            accent = codePoints.at(1);
    }
    return {QChar::toUpper(base), accent};
}

// Every accented letter of the Italian names lies below the end of Latin Extended-B;
// those characters are weighed once, the rest as they come.
constexpr char32_t tabledCharacters = 0x250;

Weight weightOf(char32_t c) {
    static const auto table = [] {
        std::array<Weight, tabledCharacters> weights{};
        for (char32_t i = 0; i < tabledCharacters; ++i)
            weights[i] = weigh(i);
        return weights;
    }();
    return c < tabledCharacters ? table[c] : weigh(c);
}

// The code points of UTF-8 bytes as the engine hands them over; a malformed byte
// stands for itself, so that any text still has an order.
class Utf8Text {
public:
    Utf8Text(const void* data, int length)
        : m_next(static_cast<const unsigned char*>(data))
        , m_end(m_next + length) {}

    bool atEnd() const { return m_next >= m_end; }

    char32_t next() {
        const unsigned char lead = *m_next++;
        int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (following == 0)
            return lead;
        char32_t c = lead & (0x3F >> following);
        for (; following > 0 && !atEnd() && (*m_next & 0xC0) == 0x80; --following)
            c = (c << 6) | (*m_next++ & 0x3F);
        return c;
    }

private:
    const unsigned char* m_next;
    const unsigned char* m_end;
};

class Utf16Text {
public:
    explicit Utf16Text(QStringView text)
        : m_next(text.begin())
        , m_end(text.end()) {}

    bool atEnd() const { return m_next >= m_end; }

    char32_t next() {
        const QChar c = *m_next++;
        if (c.isHighSurrogate() && !atEnd() && m_next->isLowSurrogate())
            return QChar::surrogateToUcs4(c, *m_next++);
        return c.unicode();
    }

private:
    const QChar* m_next;
    const QChar* m_end;
};

int sign(char32_t a, char32_t b) {
    return a < b ? -1 : 1;
}

// Compares a and b at one level: `key` gives what counts of each character.
template <typename Text, typename Key>
int compareLevel(Text a, Text b, Key key) {
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t x = key(a.next());
        const char32_t y = key(b.next());
        if (x != y)
            return sign(x, y);
    }
    return a.atEnd() == b.atEnd() ? 0 : (a.atEnd() ? -1 : 1);
}

template <typename Text>
int compareTexts(Text a, Text b) {
    if (const int byLetter = compareLevel(a, b, [](char32_t c) { return weightOf(c).letter; }))
        return byLetter;
    if (const int byAccent = compareLevel(a, b, [](char32_t c) { return weightOf(c).accent; }))
        return byAccent;
    return compareLevel(a, b, [](char32_t c) { return c; });
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareTexts(Utf8Text(a, lengthA), Utf8Text(b, lengthB));
}

} // namespace

int compareItalian(QStringView a, QStringView b) {
    return compareTexts(Utf16Text(a), Utf16Text(b));
}

bool registerItalianCollation(const QSqlDatabase& database) {
    sqlite3* connection = sqliteHandle(database);
    if (connection == nullptr)
        return false;
    const QByteArray name = QByteArray(italianCollationName.data(), italianCollationName.size());
    return sqlite3_create_collation_v2(connection, name.constData(), SQLITE_UTF8, nullptr, &collate,
                                       nullptr) == SQLITE_OK;
}

} // namespace kovaconf::database
