// What the converter knows of a Jet table: its columns with their Jet types, the keys and
// indexes the file declares, and how many rows it holds. Plain data, no library types.
#pragma once

#include <QList>
#include <QString>

namespace kovaconf::database::jet {

enum class JetType {
    Boolean,
    Byte,
    Integer,
    LongInteger,
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    LongBinary,
    Memo,
    Guid,
    Decimal,
    Complex,
};

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    // Characters of a text column, bytes of a binary one; 0 for the other types.
    int length = 0;
};

struct JetIndex {
    QString name;
    bool primaryKey = false;
    bool unique = false;
    // Positions in the table's column list, in key order.
    QList<int> columns;
    QList<bool> descending;
};

struct JetTable {
    QString name;
    QList<JetColumn> columns;
    QList<JetIndex> indexes;
    // The row count the table definition records.
    qint64 rowCount = 0;
};

} // namespace kovaconf::database::jet
