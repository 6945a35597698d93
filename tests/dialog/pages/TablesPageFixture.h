// The fixture of the "Tabelle" page's editor tests: the page bound to the demo databases,
// the user's clicks and typing on its controls found by name, and the tables read back
// through connections of their own.
#pragma once

#include "PageFixture.h"
#include "dialog/pages/TablesPage.h"

#include <QVariantList>
#include <memory>

namespace kovaconf::testing {

class TablesPageFixture : public PageFixture {
protected:
    TablesPageFixture();

    // Clicks a button or an option as the user does; a disabled or hidden one takes no click.
    void click(const char* name) const;
    // Clicks a row of a grid, in its name column.
    void clickRow(const char* grid, int row) const;
    // Empties a field and types the text into it key by key.
    void type(const char* field, const QString& text) const;
    // The text of a field of one line or of several.
    QString text(const char* field) const;
    bool enabled(const char* name) const;
    bool visible(const char* name) const;
    // The row of a grid that is current, -1 for none.
    int gridRow(const char* grid) const;

    // The rows a statement yields on PRABIL.MDB or ANATELBIL.MDB, read through a connection
    // of the test's own.
    QList<QVariantList> pratiche(const QString& statement) const;
    QList<QVariantList> anagrafico(const QString& statement) const;

    std::unique_ptr<dialog::TablesPage> page;
};

} // namespace kovaconf::testing
