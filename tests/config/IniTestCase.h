// Helpers shared by the INI profile tests: nullable texts in case tables.
#pragma once

#include <QString>

namespace kovaconf::testing {

// A table entry's text; nullptr stands for an absent (null) text.
inline QString text(const char16_t* value) {
    return value ? QString::fromUtf16(value) : QString();
}

} // namespace kovaconf::testing
