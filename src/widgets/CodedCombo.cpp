/*
 * Fills and reads combo boxes whose entries keep the whole coded item as item data and show its
 * description. Lookups by code compare the codedItemCode of each entry's data.
 */
#include "CodedCombo.h"

#include "database/CodedItem.h"

#include <QComboBox>

namespace kovaconf::widgets {

QString shownDescription(const QString& item) {
    QString description = database::codedItemDescription(item);
    // Only trailing spaces are removed; leading ones stay.
    while (description.endsWith(QLatin1Char(' ')))
        description.chop(1);
    return description;
}

void fillCodedItems(QComboBox* combo, const QStringList& items) {
    combo->clear();
    for (const QString& item : items)
        combo->addItem(shownDescription(item), item);
    // addItem makes the first entry current in an empty box; this undoes it.
    combo->setCurrentIndex(-1);
}

QString codedItemAt(const QComboBox* combo, int index) {
    return combo->itemData(index).toString();
}

QString codedText(const QComboBox* combo) {
    const int index = combo->currentIndex();
    return index < 0 ? QString() : codedItemAt(combo, index);
}

int findCode(const QComboBox* combo, const QString& code) {
    for (int index = 0; index < combo->count(); ++index) {
        if (database::codedItemCode(codedItemAt(combo, index)) == code)
            return index;
    }
    return -1;
}

} // namespace kovaconf::widgets
