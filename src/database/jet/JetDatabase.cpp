/*
 * Reads a Jet database through libmdb and turns its tables into Qt values. JetDatabase owns the
 * libmdb handle and reads the catalog at construction. openTable reads one table's columns and
 * indexes into a JetTable and gives a JetTableReader a State that owns the libmdb table
 * definition. next fetches a row with mdb_fetch_row, then finds and cracks that same row again to
 * get each field's bytes and null flag, and State::value converts them by column type.
 */
#include "JetDatabase.h"

#include "JetErrors.h"
#include "JetValues.h"
#include "platform/ErrorReasons.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <vector>

// glib first: libmdb's header includes it inside its extern "C" block.
#include <glib.h>
#include <mdbtools.h>

namespace kovaconf::database::jet {

namespace {

// libmdb marks the offsets in a page's row table with flags in the top bits.
constexpr int RowOffsetMask = 0x1fff;
// Index type of the foreign-key side of a relationship: no index of the table's own.
constexpr unsigned char ForeignKeyIndex = 2;
constexpr unsigned char PrimaryKeyIndex = 1;

// libmdb gives names as UTF-8 text.
QString nameOf(const char* text) {
    return QString::fromUtf8(text);
}

// Types not listed, MDB_TEXT among them, read as Text.
JetType jetType(int libmdbType) {
    switch (libmdbType) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::LongInteger;
    case MDB_MONEY:
        return JetType::Currency;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::DateTime;
    case MDB_BINARY:
        return JetType::Binary;
    case MDB_OLE:
        return JetType::LongBinary;
    case MDB_MEMO:
        return JetType::Memo;
    case MDB_REPID:
        return JetType::Guid;
    case MDB_NUMERIC:
        return JetType::Decimal;
    case MDB_COMPLEX:
        return JetType::Complex;
    default:
        return JetType::Text;
    }
}

MdbColumn* columnAt(MdbTableDef* table, unsigned int index) {
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
}

// Length counts characters for text: col_size 100 gives 50 in Jet 4 and stays 100 in Jet 3. Binary
// keeps its byte size, and every other type gets 0.
JetColumn describeColumn(const MdbHandle* mdb, const MdbColumn* column) {
    JetColumn result{nameOf(column->name), jetType(column->col_type), 0};
    if (result.type == JetType::Text)
        // Jet 4 keeps text as UCS-2: two bytes a character.
        result.length =
            mdb->f->jet_version == MDB_VER_JET3 ? column->col_size : column->col_size / 2;
    else if (result.type == JetType::Binary)
        result.length = column->col_size;
    return result;
}

// Foreign-key entries and keyless indexes are skipped. key_col_num counts columns from 1, so it is
// shifted to 0-based and out-of-range numbers are dropped. MDB_MAX_IDX_COLS bounds the key arrays,
// and an index left with no columns is dropped whole.
QList<JetIndex> describeIndexes(MdbTableDef* table) {
    QList<JetIndex> result;
    if (!table->indices)
        return result;
    for (unsigned int i = 0; i < table->indices->len; ++i) {
        const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(table->indices, i));
        if (index->index_type == ForeignKeyIndex || index->num_keys == 0)
            continue;
        JetIndex described{nameOf(index->name),
                           index->index_type == PrimaryKeyIndex,
                           (index->flags & MDB_IDX_UNIQUE) != 0,
                           {},
                           {}};
        for (unsigned int key = 0; key < index->num_keys && key < MDB_MAX_IDX_COLS; ++key) {
            const int column = index->key_col_num[key] - 1;
            if (column < 0 || column >= static_cast<int>(table->num_cols))
                continue;
            described.columns.append(column);
            described.descending.append(index->key_col_order[key] == MDB_DESC);
        }
        if (!described.columns.isEmpty())
            result.append(described);
    }
    return result;
}

} // namespace

// Owns the libmdb handle; a null handle, left when mdb_open fails, is not closed.
struct JetDatabase::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

struct JetTableReader::State {
    MdbTableDef* table = nullptr;
    QString path;
    JetTable definition;
    // One MdbField per column, filled by mdb_crack_row for each row.
    std::vector<MdbField> fields;
    // Where libmdb copies the pieces of a memo or OLE value (at most a page at a time).
    std::vector<char> blobChunk = std::vector<char>(MDB_BIND_SIZE);

    ~State() {
        if (table)
            mdb_free_tabledef(table);
    }

    // Readers reach the libmdb handle through their table's catalog entry, so a reader must not be
    // used once its JetDatabase is gone.
    MdbHandle* mdb() const { return table->entry->mdb; }
    QVariant value(const MdbColumn* column, const MdbField& field);
    QString text(const void* bytes, size_t size) const;
    QByteArray longValue(MdbColumn* column, const MdbField& field);
};

// Opening with QFile first turns a missing or forbidden file into a system reason, since mdb_open
// only returns null. The catalog read here is what tableNames and openTable then walk.
JetDatabase::JetDatabase(const QString& nativePath)
    : m_handle(std::make_unique<Handle>())
    , m_path(nativePath) {
    QFile probe(nativePath);
    if (!probe.open(QIODevice::ReadOnly))
        throw errors::unreadable(nativePath, platform::systemReasonFromText(probe.errorString()));
    probe.close();
    m_handle->mdb = mdb_open(QFile::encodeName(nativePath).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb)
        throw errors::unreadable(nativePath, QStringLiteral("non è un database Access valido"));
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        throw errors::unreadable(nativePath,
                                 QStringLiteral("l'elenco delle tabelle è illeggibile"));
}

JetDatabase::~JetDatabase() = default;

QStringList JetDatabase::tableNames() const {
    QStringList names;
    MdbHandle* mdb = m_handle->mdb;
    // Only table entries that mdb_is_user_table accepts are listed; num_catalog bounds the walk.
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names.append(nameOf(entry->object_name));
    }
    return names;
}

std::unique_ptr<JetTableReader> JetDatabase::openTable(const QString& name) const {
    QByteArray encoded = name.toUtf8();
    MdbTableDef* table = mdb_read_table_by_name(m_handle->mdb, encoded.data(), MDB_TABLE);
    if (!table)
        throw errors::tableUnreadable(m_path, name);
    // The table goes into State before mdb_read_columns, so a throw from here on frees it through
    // State's destructor.
    auto state = std::make_unique<JetTableReader::State>();
    state->table = table;
    state->path = m_path;
    if (!mdb_read_columns(table))
        throw errors::tableUnreadable(m_path, name);
    mdb_read_indices(table);
    state->definition.name = name;
    for (unsigned int i = 0; i < table->num_cols; ++i)
        state->definition.columns.append(describeColumn(m_handle->mdb, columnAt(table, i)));
    state->definition.indexes = describeIndexes(table);
    // rowCount is the definition's count, later compared against the copy; rewinding places the
    // cursor before the first row.
    state->definition.rowCount = table->num_rows;
    state->fields.resize(table->num_cols);
    mdb_rewind_table(table);
    return std::make_unique<JetTableReader>(std::move(state));
}

JetTableReader::JetTableReader(std::unique_ptr<State> state)
    : m_state(std::move(state)) {}

JetTableReader::~JetTableReader() = default;

const JetTable& JetTableReader::definition() const {
    return m_state->definition;
}

bool JetTableReader::next(QVariantList& row) {
    MdbTableDef* table = m_state->table;
    // A table with no columns yields no rows.
    if (table->num_cols == 0 || !mdb_fetch_row(table))
        return false;
    // libmdb has the row's page in its buffer; cracking the row again gives each field
    // with its null flag, which the bound text of mdb_fetch_row cannot tell from "".
    MdbHandle* mdb = m_state->mdb();
    int start = 0;
    size_t size = 0;
    // cur_row is already past the fetched row, hence the -1; the mask strips libmdb's flag bits
    // from the row's offset.
    if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
        throw errors::tableUnreadable(m_state->path, m_state->definition.name);
    const int fieldCount =
        mdb_crack_row(table, start & RowOffsetMask, size, m_state->fields.data());
    if (fieldCount < 0)
        throw errors::tableUnreadable(m_state->path, m_state->definition.name);
    // Values are placed by each field's colnum, not by crack order; a column with no cracked field
    // stays null.
    row = QVariantList(table->num_cols);
    for (int i = 0; i < fieldCount && i < static_cast<int>(table->num_cols); ++i) {
        const MdbField& field = m_state->fields[i];
        if (field.colnum < 0 || field.colnum >= static_cast<int>(table->num_cols))
            continue;
        row[field.colnum] = m_state->value(columnAt(table, field.colnum), field);
    }
    return true;
}

// The boolean test comes before the null test, so a boolean is never null. fits turns a field
// shorter than its type into null rather than reading past it; numbers are read little-endian.
QVariant JetTableReader::State::value(const MdbColumn* column, const MdbField& field) {
    // Jet keeps a boolean in the row's null mask: a set bit is True.
    if (column->col_type == MDB_BOOL)
        return QVariant(field.is_null == 0);
    if (field.is_null)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(field.value);
    const auto size = static_cast<size_t>(field.siz);
    const auto fits = [size](size_t needed) { return size >= needed; };
    switch (column->col_type) {
    case MDB_BYTE:
        return fits(1) ? QVariant(qint64(bytes[0])) : QVariant();
    case MDB_INT:
        return fits(2) ? QVariant(qint64(qFromLittleEndian<qint16>(bytes))) : QVariant();
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return fits(4) ? QVariant(qint64(qFromLittleEndian<qint32>(bytes))) : QVariant();
    case MDB_MONEY:
        return fits(8) ? QVariant(currencyText(qFromLittleEndian<qint64>(bytes))) : QVariant();
    case MDB_FLOAT:
        return fits(4) ? QVariant(singleValue(qFromLittleEndian<float>(bytes))) : QVariant();
    case MDB_DOUBLE:
        return fits(8) ? QVariant(qFromLittleEndian<double>(bytes)) : QVariant();
    case MDB_DATETIME:
        return fits(8) ? dateTimeText(qFromLittleEndian<double>(bytes)) : QVariant();
    case MDB_BINARY:
        // An empty binary gives an empty, non-null array.
        return size == 0 ? QByteArray("")
                         : QByteArray(reinterpret_cast<const char*>(bytes), field.siz);
    case MDB_TEXT:
        return text(bytes, size);
    case MDB_REPID: {
        if (!fits(16))
            return {};
        // GUID and decimal values are decoded from the page buffer at field.start; decimal text
        // uses the column's scale and precision.
        gchar* guid = mdb_uuid_to_string(mdb()->pg_buf, field.start);
        const QString result = QString::fromUtf8(guid);
        g_free(guid);
        return result;
    }
    case MDB_NUMERIC: {
        gchar* decimal =
            mdb_numeric_to_string(mdb(), field.start, column->col_scale, column->col_prec);
        const QString result = QString::fromUtf8(decimal);
        g_free(decimal);
        return result;
    }
    case MDB_MEMO: {
        const QByteArray raw = longValue(const_cast<MdbColumn*>(column), field);
        return text(raw.constData(), static_cast<size_t>(raw.size()));
    }
    case MDB_OLE:
        return longValue(const_cast<MdbColumn*>(column), field);
    default:
        return {};
    }
}

QString JetTableReader::State::text(const void* bytes, size_t size) const {
    // An empty text stays empty, not null: only a null field is NULL in the copy.
    if (size == 0)
        return QStringLiteral("");
    // Jet 4 text is UCS-2, possibly compressed to one byte a character; Jet 3 text is in the
    // file's code page. libmdb turns either into UTF-8: at most three bytes per source byte.
    std::vector<char> utf8(size * 3 + 1);
    // The buffer gives three bytes per source byte plus one, so 10 source bytes get 31; only the
    // length mdb_unicode2ascii returns is read back.
    const int length =
        mdb_unicode2ascii(mdb(), static_cast<const char*>(bytes), size, utf8.data(), utf8.size());
    return QString::fromUtf8(utf8.data(), length);
}

QByteArray JetTableReader::State::longValue(MdbColumn* column, const MdbField& field) {
    // A field shorter than the header is an empty value, not null.
    if (field.siz < MDB_MEMO_OVERHEAD)
        return QByteArray("");
    // libmdb follows the value's chain of pages from its 12-byte header, which it expects in
    // the column's bound buffer; the binding is undone at once so that the next fetch does
    // not convert the value again.
    std::memcpy(blobChunk.data(), field.value, MDB_MEMO_OVERHEAD);
    column->bind_ptr = blobChunk.data();
    column->cur_value_start = field.start;
    column->cur_value_len = field.siz;
    size_t size = 0;
    // mdb_ole_read_full returns one malloc'd buffer holding every piece, which is copied into the
    // QByteArray and then freed.
    void* whole = mdb_ole_read_full(mdb(), column, &size);
    column->bind_ptr = nullptr;
    QByteArray result(static_cast<const char*>(whole), static_cast<qsizetype>(size));
    std::free(whole);
    return result;
}

} // namespace kovaconf::database::jet
