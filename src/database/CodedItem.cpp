/*
 * Packs and unpacks fixed-width coded items; makeCodedItem pads or truncates each part, and the
 * readers cut the same columns back out.
 */
#include "CodedItem.h"

namespace kovaconf::database {

QString makeCodedItem(const QString& description, const QString& code) {
    return description.leftJustified(codedItemDescriptionLength, u' ', true) +
           code.leftJustified(codedItemCodeLength, u' ', true);
}

QString blankCodedItem() {
    return QString(codedItemLength, u' ');
}

QString codedItemCode(const QString& item) {
    // E.g. the code "MI" is stored with eight trailing blanks and reads back as "MI".
    return item.mid(codedItemDescriptionLength, codedItemCodeLength).trimmed();
}

QString codedItemDescription(const QString& item) {
    return item.left(codedItemDescriptionLength);
}

} // namespace kovaconf::database
