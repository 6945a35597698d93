// A data control in the manner of the ADO data control: its own connection from a
// connection string, a record source, and an updatable recordset with a current row.
#pragma once

#include "Connection.h"
#include "RecordSource.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace kovaconf::database {

inline constexpr int adCmdText = 1;

// The recordset holds the rows of its record source as the last refresh found them: which
// rows, in which order. A row's values are read with the rows around it when first asked
// for, so that opening a table of thousands of rows costs what its first screenful costs.
// Rows are identified by the engine's row id, never by their values. The current row
// is -1 at the end of the records (after a Find that matched nothing, or when the
// recordset is empty).
class DataControl : public QObject {
    Q_OBJECT

public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // A new connection string takes effect at the next refresh; until then the rows are
    // read from, and written to, the database they came from.
    void setConnectionString(const QString& text);
    // Only adCmdText is known.
    void setCommandType(int commandType);
    void setRecordSource(const QString& statement);

    // Opens the control's own connection when it is not open yet or its connection string
    // changed, runs the record source, reads the first rows and stands on the first one.
    // Throws KovaError.
    void refresh();

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    const QStringList& fieldNames() const { return m_fieldNames; }
    // A row that can no longer be read (deleted by another user, or the database failing)
    // shows null values; a failure is reported by readFailed.
    QVariant value(int row, int column) const;

    int currentRow() const { return m_current; }
    bool eof() const { return m_current < 0; }
    // Makes `row` (0 .. recordCount()-1) current, dropping an edit not yet updated.
    void setCurrentRow(int row);

    // A field of the current row, or of the record being added or edited.
    QVariant field(const QString& name) const;

    // Starts a new record; fields are assigned with setField and written by update.
    void addNew();
    // Assigns a field of the new record, or of the current row (which starts editing it).
    void setField(const QString& name, const QVariant& value);
    // Writes the new or edited record at once; the new record is appended to the rows
    // and becomes current. On failure throws KovaError and keeps the edit.
    void update();
    // Deletes the current row only; the next row (or the last) becomes current.
    void deleteCurrent();

    // Moves forward from the current row, itself included, to the first row that
    // satisfies "[column] like 'fragment%'", without regard to case; to the end of the
    // records when none does. Searches the rows the last refresh found.
    void find(const QString& criterion);

Q_SIGNALS:
    void currentRowChanged(int row);
    void aboutToReload();
    void reloaded();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    // Values of rows could not be read when they were first asked for; `reason` says why.
    void readFailed(const QString& reason) const;

private:
    struct Row {
        qint64 id = 0;
        QVariantList values; // empty until read
    };
    enum class EditMode { None, Editing, Adding };

    const Connection& openConnection();
    void moveTo(int row);
    void insertNew();
    void updateCurrent();
    const QVariantList& rowValues(int row) const;
    void readBlockOf(int row) const;
    Row readRow(qint64 id) const;
    QString dataSource() const { return m_connection.dataSource(); }

    QString m_connectionString;
    bool m_connectionStringChanged = false;
    QString m_recordSource;
    Connection m_connection;
    TableSource m_source;
    QStringList m_fieldNames;
    // The values in it are a cache that reading fills.
    mutable QList<Row> m_rows;
    int m_current = -1;
    EditMode m_editMode = EditMode::None;
    QVariantList m_buffer;
    QList<bool> m_assigned;
};

} // namespace kovaconf::database
