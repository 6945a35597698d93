/*
 * Drives the Tables page by the object names of its controls, through QTest events, so input
 * passes through each widget as a user's would. It reads the databases back with runSql on the
 * data sources of the state's connections. The constructor makes the page, sizes it and binds it
 * before any test starts.
 */
#include "TablesPageFixture.h"

#include "DatabaseFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace kovaconf::testing {

TablesPageFixture::TablesPageFixture()
    : page(makePage<dialog::TablesPage>()) {
    // A fixed size gives the grid rows on-screen rectangles, which clickRow needs to aim its
    // clicks.
    page->resize(900, 600);
    page->bind();
}

void TablesPageFixture::click(const char* name) const {
    QWidget* widget = control(*page, name);
    // A hidden or disabled control is skipped silently; the test sees the effect only in the state
    // afterwards.
    if (widget->isVisible() && widget->isEnabled())
        QTest::mouseClick(widget, Qt::LeftButton);
}

void TablesPageFixture::clickRow(const char* grid, int row) const {
    auto* view = control<QTableView>(*page, grid);
    // Column 1 is the name column. scrollTo brings the row into the viewport, so visualRect gives
    // a point a click can land on.
    const QModelIndex index = view->model()->index(row, 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void TablesPageFixture::type(const char* field, const QString& text) const {
    QWidget* widget = control(*page, field);
    // The field is emptied first, so the keys typed below make up its whole text.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->clear();
    else
        qobject_cast<QPlainTextEdit*>(widget)->clear();
    widget->setFocus();
    // A newline is sent as a Return key press, and every other character as its own keystroke, so
    // the field gets the same events as from a keyboard.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::keyClicks(widget, QString(c));
    }
}

QString TablesPageFixture::text(const char* field) const {
    QWidget* widget = control(*page, field);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(widget)->toPlainText();
}

bool TablesPageFixture::enabled(const char* name) const {
    return control(*page, name)->isEnabled();
}

bool TablesPageFixture::visible(const char* name) const {
    return control(*page, name)->isVisible();
}

int TablesPageFixture::gridRow(const char* grid) const {
    return control<QTableView>(*page, grid)->currentIndex().row();
}

QList<QVariantList> TablesPageFixture::pratiche(const QString& statement) const {
    return runSql(state.connections.cnPra().dataSource(), statement);
}

QList<QVariantList> TablesPageFixture::anagrafico(const QString& statement) const {
    return runSql(state.connections.cnAna().dataSource(), statement);
}

} // namespace kovaconf::testing
