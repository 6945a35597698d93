/*
 * Keeps registry keys in one flat vector indexed by KeyId, with the root at index 0. Each key
 * holds a sorted list of child ids and a contiguous run of entries in a shared value vector. Names
 * and data are spans into one byte buffer, so lookups compare Windows-1252 bytes, or UTF-16 text,
 * against stored bytes through a case-folding table without decoding them. reset hands the tree
 * the text of a file; ensureChild and setValue then insert in sorted position, calling store to
 * reuse bytes already in that text or append new ones. Views returned by name and valueAt point
 * into the buffer, so an append can move them.
 */
#include "RegistryTree.h"

#include "Windows1252.h"

#include <algorithm>
#include <array>

namespace kovaconf::platform::registry {

namespace {

// ASCII letters are upper-cased directly; any other UTF-16 unit goes through QChar::toUpper on its
// code point, so 'é' compares equal to 'É'.
char32_t upper(QChar c) {
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit;
    return QChar::toUpper(char32_t{unit});
}

// The upper-case form of the character of each Windows-1252 byte, so that stored names
// compare without being decoded.
const std::array<char32_t, 256>& upperOfByte() {
    // Built on the first call by decoding each byte alone and upper-casing the result; a
    // function-local static is initialised once even when several threads call at the same time.
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> result{};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            result[static_cast<std::size_t>(byte)] =
                upper(fromWindows1252(QByteArrayView(&c, 1)).at(0));
        }
        return result;
    }();
    return table;
}

template <typename Left, typename UpperOfLeft>
int compareWith(Left left, QByteArrayView right, UpperOfLeft upperOfLeft) {
    const std::array<char32_t, 256>& table = upperOfByte();
    const qsizetype common = std::min(left.size(), right.size());
    // Compares upper-case forms position by position over the shorter length; with an equal prefix
    // the shorter name sorts first, so 'abc' against 'ABCD' gives -1 and 'abc' against 'ABC' gives
    // 0.
    for (qsizetype i = 0; i < common; ++i) {
        const char32_t a = upperOfLeft(left[i]);
        // The right side is always stored bytes folded through the table; only the folding of the
        // left side differs between the two overloads.
        const char32_t b = table[static_cast<unsigned char>(right[i])];
        if (a != b)
            return a < b ? -1 : 1;
    }
    return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
}

} // namespace

int compareNames(QByteArrayView left, QByteArrayView right) {
    const std::array<char32_t, 256>& table = upperOfByte();
    return compareWith(left, right,
                       [&table](char c) { return table[static_cast<unsigned char>(c)]; });
}

int compareNames(QStringView left, QByteArrayView right) {
    // A QStringView is compared unit by unit, so each UTF-16 unit of the text is set against one
    // stored byte.
    return compareWith(left, right, upper);
}

RegistryTree::RegistryTree() {
    // The root, kRoot, is always m_keys[0], with an empty name span and kNoKey as its parent.
    m_keys.emplace_back();
}

// A key section of a file takes some 64 bytes or more with its values.
void RegistryTree::reset(QByteArray text) {
    // One key slot is reserved per 64 bytes of text, plus the root: a 6400-byte file reserves 101
    // keys and 100 values, so most reads index a file without reallocating.
    const auto sections = static_cast<std::size_t>(text.size() / 64);
    m_keys.clear();
    m_keys.reserve(sections + 1);
    m_keys.emplace_back();
    m_values.clear();
    m_values.reserve(sections);
    m_bytes = std::move(text);
    // detach gives the tree its own copy when the given array shares its bytes, so rewrites
    // through text() never reach the caller's array.
    m_bytes.detach();
}

// Bytes already in the buffer are referred to where they are; others are added at its end.
RegistryTree::Span RegistryTree::store(QByteArrayView bytes) {
    const char* start = m_bytes.constData();
    // Only the start of the view is checked against the buffer: a view at constData()+100 of 5
    // bytes becomes {100, 5}. An empty view is always appended, as a zero-length span at the end.
    if (!bytes.isEmpty() && bytes.data() >= start && bytes.data() < start + m_bytes.size())
        return {bytes.data() - start, bytes.size()};
    // The span is taken before the append, so its offset is the old size, where the new bytes
    // begin.
    const Span span{m_bytes.size(), bytes.size()};
    m_bytes.append(bytes);
    return span;
}

template <typename Name>
std::pair<std::size_t, bool> RegistryTree::findChild(const Key& key, Name name) const {
    // The comparator treats a child as less than the wanted name, so lower_bound finds the first
    // child not below it; equality is then tested once at that position.
    const auto position = std::lower_bound(
        key.children.begin(), key.children.end(), name,
        [this](KeyId child, Name wanted) { return compareNames(wanted, this->name(child)) > 0; });
    const bool found =
        position != key.children.end() && compareNames(name, this->name(*position)) == 0;
    return {static_cast<std::size_t>(position - key.children.begin()), found};
}

KeyId RegistryTree::child(KeyId parent, QStringView name) const {
    const Key& key = m_keys[parent];
    const auto [index, found] = findChild(key, name);
    return found ? key.children[index] : kNoKey;
}

KeyId RegistryTree::child(KeyId parent, QByteArrayView name) const {
    const Key& key = m_keys[parent];
    const auto [index, found] = findChild(key, name);
    return found ? key.children[index] : kNoKey;
}

KeyId RegistryTree::ensureChild(KeyId parent, QByteArrayView name) {
    // Starts at the end, which is the insertion point when the name sorts after every existing
    // child.
    std::size_t index = m_keys[parent].children.size();
    // Files list the subkeys of a key in order, so a new one usually goes last.
    if (index > 0) {
        // Comparing with the last child first costs one comparison per key when a file is read in
        // order: equal returns that child, greater appends, and only a smaller name pays for the
        // binary search. Example: children A and C with name B give order < 0, findChild returns
        // position 1, and B is inserted between them.
        const int order = compareNames(name, this->name(m_keys[parent].children.back()));
        if (order == 0)
            return m_keys[parent].children.back();
        if (order < 0) {
            const auto [position, found] = findChild(m_keys[parent], name);
            if (found)
                return m_keys[parent].children[position];
            index = position;
        }
    }
    const auto id = static_cast<KeyId>(m_keys.size());
    Key created;
    created.name = store(name);
    created.parent = parent;
    created.depth = m_keys[parent].depth + 1;
    m_keys.push_back(std::move(created));
    // The parent is looked up again after push_back, because growing m_keys can move every Key and
    // would leave an earlier reference dangling.
    std::vector<KeyId>& siblings = m_keys[parent].children;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), id);
    return id;
}

bool RegistryTree::removeChild(KeyId parent, QByteArrayView name) {
    std::vector<KeyId>& siblings = m_keys[parent].children;
    const auto [index, found] = findChild(m_keys[parent], name);
    if (!found)
        return false;
    // Only the id leaves the parent's list; the Key entries themselves stay in m_keys, unreachable
    // from the root.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void RegistryTree::clear(KeyId key) {
    // The entries stay in m_values; with valueCount at zero, the next setValue starts a fresh run
    // at the end.
    m_keys[key].children.clear();
    m_keys[key].valueCount = 0;
}

RegistryTree::Value RegistryTree::valueAt(KeyId key, qsizetype index) const {
    // index is relative to the key's run and must be below valueCount(key).
    const StoredValue& stored = m_values[m_keys[key].firstValue + static_cast<std::size_t>(index)];
    return {bytes(stored.name), stored.type, bytes(stored.data)};
}

template <typename Name>
std::pair<qsizetype, bool> RegistryTree::findValueSlot(const Key& key, Name name) const {
    // Searches only the key's own run [firstValue, firstValue + valueCount), which setValue keeps
    // sorted by name.
    const auto first = m_values.begin() + static_cast<std::ptrdiff_t>(key.firstValue);
    const auto last = first + key.valueCount;
    const auto position =
        std::lower_bound(first, last, name, [this](const StoredValue& value, Name wanted) {
            return compareNames(wanted, bytes(value.name)) > 0;
        });
    const bool found = position != last && compareNames(name, bytes(position->name)) == 0;
    return {position - first, found};
}

qsizetype RegistryTree::findValue(KeyId key, QStringView name) const {
    const auto [index, found] = findValueSlot(m_keys[key], name);
    return found ? index : -1;
}

qsizetype RegistryTree::findValue(KeyId key, QByteArrayView name) const {
    const auto [index, found] = findValueSlot(m_keys[key], name);
    return found ? index : -1;
}

void RegistryTree::moveValuesToEnd(Key& key) {
    const std::size_t first = key.firstValue;
    // The run is copied, not moved: the old entries remain as unused slots, so no other key's
    // firstValue shifts.
    key.firstValue = m_values.size();
    for (qsizetype i = 0; i < key.valueCount; ++i)
        m_values.push_back(m_values[first + static_cast<std::size_t>(i)]);
}

void RegistryTree::setValue(KeyId key, QByteArrayView name, std::uint32_t type,
                            QByteArrayView data) {
    // The slot is found before any append. It stays valid across moveValuesToEnd because it is
    // relative to firstValue and the copy keeps the order.
    const auto [index, found] = findValueSlot(m_keys[key], name);
    const Span stored = store(data);
    Key& owner = m_keys[key];
    // An existing value keeps its stored name span, so its first spelling survives a write with a
    // different case.
    if (found) {
        StoredValue& value = m_values[owner.firstValue + static_cast<std::size_t>(index)];
        value.type = type;
        value.data = stored;
        return;
    }
    // Insertion happens only at the end of m_values, where shifting the tail cannot move another
    // key's run: a key without values starts a new run there, and a run elsewhere is copied there
    // first. Example: a key whose three values sit at 10..12 of 20 entries is copied to 20..22,
    // then the new value goes in at 20 + index.
    if (owner.valueCount == 0)
        owner.firstValue = m_values.size();
    else if (owner.firstValue + static_cast<std::size_t>(owner.valueCount) != m_values.size())
        moveValuesToEnd(owner);
    m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(owner.firstValue) + index,
                    StoredValue{store(name), type, stored});
    ++owner.valueCount;
}

void RegistryTree::removeValueAt(KeyId key, qsizetype index) {
    Key& owner = m_keys[key];
    const auto first = m_values.begin() + static_cast<std::ptrdiff_t>(owner.firstValue);
    // Shifts the later values of the run down one slot. The last slot of the run is left unused,
    // so m_values keeps its size and every other key's firstValue stays correct.
    std::move(first + index + 1, first + owner.valueCount, first + index);
    --owner.valueCount;
}

} // namespace kovaconf::platform::registry
