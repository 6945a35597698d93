// The fixed table behind an indexed property of the configuration model: 101 texts,
// indices 0 to 100; any other index raises error 9 (subscript out of range).
#pragma once

#include "platform/KovaError.h"

#include <QString>
#include <array>

namespace kovaconf::config {

// Error 9, subscript out of range, with the run time's Italian text.
KovaError subscriptOutOfRange();

class IndexedTable {
public:
    static constexpr int FirstIndex = 0;
    static constexpr int LastIndex = 100;

    IndexedTable();

    const QString& at(int index) const;
    void set(int index, const QString& text);

    // Every index becomes the empty text.
    void clear();

private:
    static std::size_t position(int index);

    std::array<QString, LastIndex + 1> m_texts;
};

} // namespace kovaconf::config
