// The progress of a conversion on a terminal: one line per table, rewritten in place as its
// rows are copied ("  TAB_COMUNI: 1500 di 8100 righe"). Silent when standard output is not
// a terminal.
#pragma once

#include "database/jet/JetImport.h"

#include <QString>

namespace kovaconf::app {

class ImportJetProgress : public database::jet::ImportObserver {
public:
    ImportJetProgress();

    void tableStarted(const QString& name, qint64 rows) override;
    void rowsCopied(qint64 rows) override;
    // Ends the current table's line.
    void finish();

private:
    void show(qint64 rows);

    bool m_terminal;
    bool m_lineOpen = false;
    QString m_table;
    qint64 m_total = 0;
};

} // namespace kovaconf::app
