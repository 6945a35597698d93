// The in-memory registry: a flat index of keys whose subkeys and values are found and ordered
// without regard to case while keeping the spelling they were created with. Names and data
// are Windows-1252 bytes in one buffer: the text of the file the tree was read from, where
// they are found (or decoded in place), followed by what later changes add. A file of many
// keys is so indexed in one pass without copying its text, and dropped in one go.
#pragma once

#include "Registry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace kovaconf::platform::registry {

using KeyId = std::uint32_t;
inline constexpr KeyId kNoKey = std::numeric_limits<KeyId>::max();

// Compares names without regard to case, as Windows does: by their upper-case forms, then
// by length. Negative, zero or positive.
int compareNames(QByteArrayView left, QByteArrayView right);
int compareNames(QStringView left, QByteArrayView right);

class RegistryTree {
public:
    // HKEY_LOCAL_MACHINE.
    static constexpr KeyId kRoot = 0;

    RegistryTree();

    // Empties the tree to its root around the text of a file, keeping its memory for the
    // keys and values of that file. Names and data given as views into the text are kept
    // where they are; the reader may rewrite (shorten) in place what no name or value uses yet.
    void reset(QByteArray text);
    char* text() { return m_bytes.data(); }
    // Hands the buffer over (for the next file), leaving the tree without names.
    QByteArray takeText() { return std::exchange(m_bytes, QByteArray()); }

    // A view into the tree's buffer: valid until the next change of the tree.
    QByteArrayView name(KeyId key) const { return bytes(m_keys[key].name); }
    KeyId parent(KeyId key) const { return m_keys[key].parent; }
    // How many keys lie between the key and the root (0 for the root).
    qsizetype depth(KeyId key) const { return m_keys[key].depth; }

    // Subkeys, in case-insensitive order.
    std::span<const KeyId> children(KeyId key) const { return m_keys[key].children; }
    KeyId child(KeyId parent, QStringView name) const;
    KeyId child(KeyId parent, QByteArrayView name) const;
    KeyId ensureChild(KeyId parent, QByteArrayView name);
    // The subkey leaves the tree with everything below it.
    bool removeChild(KeyId parent, QByteArrayView name);
    // Removes every subkey and value of the key, keeping the key.
    void clear(KeyId key);

    // A value; an empty name is the default value. Views valid until the next change.
    struct Value {
        QByteArrayView name;
        std::uint32_t type = REG_NONE;
        QByteArrayView data;
    };
    // Values in case-insensitive order of their names, the default value first.
    qsizetype valueCount(KeyId key) const { return m_keys[key].valueCount; }
    Value valueAt(KeyId key, qsizetype index) const;
    // The index of a value among the key's, or -1.
    qsizetype findValue(KeyId key, QStringView name) const;
    qsizetype findValue(KeyId key, QByteArrayView name) const;
    // Replaces the value's type and data; a value that exists keeps the spelling of its name.
    void setValue(KeyId key, QByteArrayView name, std::uint32_t type, QByteArrayView data);
    void removeValueAt(KeyId key, qsizetype index);

private:
    struct Span {
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    struct Key {
        Span name;
        KeyId parent = kNoKey;
        std::uint32_t depth = 0;
        std::vector<KeyId> children;
        // The key's values are the entries [firstValue, firstValue + valueCount) of m_values.
        std::size_t firstValue = 0;
        qsizetype valueCount = 0;
    };
    struct StoredValue {
        Span name;
        std::uint32_t type = REG_NONE;
        Span data;
    };

    QByteArrayView bytes(Span span) const {
        return QByteArrayView(m_bytes.constData() + span.offset, span.size);
    }
    Span store(QByteArrayView bytes);
    // Where the name is among the key's subkeys or values (lower bound) and whether it is there.
    template <typename Name>
    std::pair<std::size_t, bool> findChild(const Key& key, Name name) const;
    template <typename Name>
    std::pair<qsizetype, bool> findValueSlot(const Key& key, Name name) const;
    // Moves the key's values to the end of m_values, where they can grow in place.
    void moveValuesToEnd(Key& key);

    std::vector<Key> m_keys;
    std::vector<StoredValue> m_values;
    QByteArray m_bytes;
};

} // namespace kovaconf::platform::registry
