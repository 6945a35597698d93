#include "DialogFixture.h"

#include <QApplication>
#include <QTabWidget>

using kovaconf::testing::DialogFixture;

namespace {

class DialogTabOrder : public DialogFixture {};

// The controls of a page that Tab reaches, in tab order.
QList<QWidget*> tabChainOf(QWidget* form, QWidget* page) {
    QList<QWidget*> chain;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page))
            chain.append(w);
    }
    return chain;
}

// b comes after a when it starts below a, or on a's row to its right.
bool followsInReadingOrder(const QRect& a, const QRect& b) {
    constexpr int tolerance = 4;
    if (b.top() >= a.bottom() - tolerance)
        return true;
    const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
    return sameRow && b.left() >= a.right() - tolerance;
}

// The child of `ancestor` that holds `widget`.
QWidget* childHolding(QWidget* ancestor, QWidget* widget) {
    while (widget->parentWidget() != ancestor)
        widget = widget->parentWidget();
    return widget;
}

// Two controls compare as the blocks they lie in below their nearest common container, so
// that a frame is tabbed through before the frame beside it.
std::pair<QWidget*, QWidget*> comparedBlocks(QWidget* page, QWidget* a, QWidget* b) {
    QWidget* common = a->parentWidget();
    while (common != page && !common->isAncestorOf(b))
        common = common->parentWidget();
    return {childHolding(common, a), childHolding(common, b)};
}

QRect rectOn(QWidget* page, QWidget* widget) {
    return {widget->mapTo(page, QPoint()), widget->size()};
}

TEST_F(DialogTabOrder, EveryPageIsTabbedTopToBottomLeftToRight) {
    load();
    auto* tabs = control<QTabWidget>("SSTab1");
    for (int index = 0; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = tabs->widget(index);
        const auto chain = tabChainOf(form.get(), page);
        for (qsizetype i = 1; i < chain.size(); ++i) {
            const auto [first, second] = comparedBlocks(page, chain[i - 1], chain[i]);
            EXPECT_TRUE(followsInReadingOrder(rectOn(page, first), rectOn(page, second)))
                << tabs->tabText(index).toStdString() << ": "
                << chain[i - 1]->objectName().toStdString() << " then "
                << chain[i]->objectName().toStdString();
        }
    }
}

} // namespace
