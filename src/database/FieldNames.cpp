/*
 * Lists the field names of a record and finds a name among them without regard to case; fieldIndex
 * throws where findField returns -1.
 */
#include "FieldNames.h"

#include "DatabaseErrors.h"

namespace kovaconf::database {

QStringList fieldNames(const QSqlRecord& record, int first) {
    QStringList names;
    // A value of first at or beyond the field count gives an empty list.
    for (int i = first; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

int findField(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i) {
        // When names differ only in case, the first one wins.
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int fieldIndex(const QStringList& names, const QString& name) {
    const int index = findField(names, name);
    if (index < 0)
        throw errors::fieldNotFound(name);
    return index;
}

} // namespace kovaconf::database
