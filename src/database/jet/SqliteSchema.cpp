/*
 * Builds the SQL text for one JetTable: a CREATE TABLE with mapped column types and the first
 * primary-key index as a table constraint, one CREATE INDEX for each other index, and an INSERT
 * with positional parameters. Every name is double-quoted. Index names are made unique,
 * case-insensitively, against a set the caller carries across tables.
 */
#include "SqliteSchema.h"

#include "database/ItalianCollation.h"

namespace kovaconf::database::jet {

namespace {

QString lengthType(const char* name, int length) {
    return QString::fromLatin1(name) + u'(' + QString::number(length) + u')';
}

QString textCollation() {
    return QStringLiteral(" COLLATE ") + italianCollationName;
}

// Resolves each index position to its column name. descending.value(i) is false past the end of
// the list, so missing flags mean ascending. The PRIMARY KEY clause passes withOrder as false,
// which drops DESC.
QString keyColumns(const JetTable& table, const JetIndex& index, bool withOrder) {
    QStringList columns;
    for (qsizetype i = 0; i < index.columns.size(); ++i) {
        QString column = quotedIdentifier(table.columns.at(index.columns.at(i)).name);
        if (withOrder && index.descending.value(i))
            column += QStringLiteral(" DESC");
        columns.append(column);
    }
    return columns.join(QStringLiteral(", "));
}

// Only the first index flagged primaryKey becomes the constraint; createIndexStatements also skips
// any later flagged one.
const JetIndex* primaryKey(const JetTable& table) {
    for (const JetIndex& index : table.indexes) {
        if (index.primaryKey)
            return &index;
    }
    return nullptr;
}

QString uniqueIndexName(const QString& wanted, QSet<QString>& usedNames) {
    QString name = wanted;
    // The match ignores case, as SQLite names do: with "t_ix" taken, the wanted "T_ix" becomes
    // "T_ix_2", then "T_ix_3" if that is taken too.
    for (int suffix = 2; usedNames.contains(name.toLower()); ++suffix)
        name = wanted + u'_' + QString::number(suffix);
    usedNames.insert(name.toLower());
    return name;
}

} // namespace

QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString sqliteColumnType(const JetColumn& column) {
    // The declared names fall under SQLite's affinity rules: TINYINT, SMALLINT and INTEGER get
    // INTEGER affinity, FLOAT and DOUBLE get REAL, BOOLEAN and DATETIME get NUMERIC, and VARCHAR
    // gets TEXT. A date text such as "2004-07-15 13:45:00" is not a number, so a DATETIME column
    // keeps it as text.
    switch (column.type) {
    case JetType::Boolean:
        return QStringLiteral("BOOLEAN");
    case JetType::Byte:
        return QStringLiteral("TINYINT");
    case JetType::Integer:
        return QStringLiteral("SMALLINT");
    case JetType::LongInteger:
    case JetType::Complex:
        return QStringLiteral("INTEGER");
    case JetType::Single:
        return QStringLiteral("FLOAT");
    case JetType::Double:
        return QStringLiteral("DOUBLE");
    case JetType::DateTime:
        return QStringLiteral("DATETIME");
    case JetType::Currency:
    case JetType::Decimal:
        // A numeric affinity would turn "0.1000" into an inexact REAL.
        return QStringLiteral("TEXT");
    case JetType::Binary:
    case JetType::LongBinary:
        return QStringLiteral("BLOB");
    case JetType::Guid:
        return QStringLiteral("VARCHAR(38)");
    case JetType::Text:
        // Jet sorts text in the language's order, as the component's own databases do.
        return lengthType("VARCHAR", column.length) + textCollation();
    case JetType::Memo:
        return QStringLiteral("TEXT") + textCollation();
    }
    // Reached only for a value outside the enum; a BLOB column stores whatever it is given
    // unchanged.
    return QStringLiteral("BLOB");
}

// For columns id (LongInteger) and n (Text, length 20), keyed on id: CREATE TABLE "A" ("id"
// INTEGER, "n" VARCHAR(20) COLLATE <italianCollationName>, PRIMARY KEY ("id")).
QString createTableStatement(const JetTable& table) {
    QStringList definitions;
    for (const JetColumn& column : table.columns)
        definitions.append(quotedIdentifier(column.name) + u' ' + sqliteColumnType(column));
    if (const JetIndex* key = primaryKey(table))
        definitions.append(QStringLiteral("PRIMARY KEY (") + keyColumns(table, *key, false) + u')');
    return QStringLiteral("CREATE TABLE ") + quotedIdentifier(table.name) + QStringLiteral(" (") +
           definitions.join(QStringLiteral(", ")) + u')';
}

QStringList createIndexStatements(const JetTable& table, QSet<QString>& usedNames) {
    QStringList statements;
    for (const JetIndex& index : table.indexes) {
        if (index.primaryKey)
            continue;
        const QString name = uniqueIndexName(table.name + u'_' + index.name, usedNames);
        statements.append(QStringLiteral("CREATE ") +
                          (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
                          QStringLiteral("INDEX ") + quotedIdentifier(name) +
                          QStringLiteral(" ON ") + quotedIdentifier(table.name) +
                          QStringLiteral(" (") + keyColumns(table, index, true) + u')');
    }
    return statements;
}

QString insertStatement(const JetTable& table) {
    QStringList parameters;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        parameters.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO ") + quotedIdentifier(table.name) +
           QStringLiteral(" VALUES (") + parameters.join(QStringLiteral(", ")) + u')';
}

} // namespace kovaconf::database::jet
