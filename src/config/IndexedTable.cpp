/*
 * Holds 101 texts in a fixed array. Every index is checked against 0 to 100, and any other index
 * throws error 9.
 */
#include "IndexedTable.h"

namespace kovaconf::config {

KovaError subscriptOutOfRange() {
    return KovaError(errors::SubscriptOutOfRange,
                     QStringLiteral("Indice non incluso nell'intervallo"));
}

IndexedTable::IndexedTable() {
    // Every slot starts as an empty text, never a null one.
    clear();
}

const QString& IndexedTable::at(int index) const {
    return m_texts[position(index)];
}

void IndexedTable::set(int index, const QString& text) {
    // A null text is stored as empty, so at() never returns a null string.
    m_texts[position(index)] = text.isNull() ? QStringLiteral("") : text;
}

void IndexedTable::clear() {
    m_texts.fill(QStringLiteral(""));
}

std::size_t IndexedTable::position(int index) {
    if (index < FirstIndex || index > LastIndex)
        throw subscriptOutOfRange();
    return static_cast<std::size_t>(index);
}

} // namespace kovaconf::config
