// Coded items: the 200-character texts of the province and stamp-duty lists and of a
// Chamber of Commerce row, a description in columns 1-190 and a code in 191-200.
#pragma once

#include <QString>

namespace kovaconf::database {

inline constexpr qsizetype codedItemLength = 200;
inline constexpr qsizetype codedItemDescriptionLength = 190;
inline constexpr qsizetype codedItemCodeLength = 10;

// The description padded with blanks or cut to 190 characters, then the code padded
// or cut to 10.
QString makeCodedItem(const QString& description, const QString& code);

// The first item of a coded list: 200 blanks.
QString blankCodedItem();

// Columns 191-200 of an item with blanks trimmed from both ends.
QString codedItemCode(const QString& item);

// Columns 1-190 of an item, as they are.
QString codedItemDescription(const QString& item);

} // namespace kovaconf::database
