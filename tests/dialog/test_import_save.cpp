// The import list through a save and a new opening: the rows the user added, replaced and
// removed come back in the order the list showed them.
#include "DialogFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using kovaconf::testing::DialogFixture;
using kovaconf::widgets::MsgBoxResult;

class ImportSave : public DialogFixture {
protected:
    void SetUp() override { load(); }

    // Reads each top-level row as its first four columns joined by '|', in the order shown, so a
    // row reads like name|REMOTO|R4R|folder.
    QStringList rows() const {
        QStringList result;
        const QTreeWidget* list = control<QTreeWidget>("lvwAppl");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            result << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(
                u'|');
        }
        return result;
    }

    // Selects the matching entry and emits activated by hand, since setCurrentIndex alone does not
    // emit that signal; a missing text fails here and returns from the helper only.
    void choose(const char* name, const QString& text) const {
        QComboBox* list = control<QComboBox>(name);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << name;
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
};

TEST_F(ImportSave, TheRowsComeBackInTheirOrderAfterASave) {
    QTreeWidget* list = control<QTreeWidget>("lvwAppl");
    const QString replaced = list->topLevelItem(0)->text(0);
    list->setCurrentItem(list->topLevelItem(1));
    // A disabled button ignores click(), so it is enabled first.
    control<QPushButton>("cmdRim1")->setEnabled(true);
    control<QPushButton>("cmdRim1")->click();

    // The next message box raised gets Yes as its answer.
    prompt.answer(MsgBoxResult::Yes);
    choose("cmbImpDa", replaced);
    choose("cmbTipoImp", QStringLiteral("R4R"));
    control<QPushButton>("cmdConfAppl")->click();
    const QStringList shown = rows();
    ASSERT_EQ(shown.last(), replaced + QStringLiteral("|REMOTO|R4R|C:\\QUARO\\WRK\\") + replaced);

    prompt.clear();
    pressOk();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
    // Reloads the dialog from what was saved; the rows must match those shown before the save,
    // order included.
    load();
    EXPECT_EQ(rows(), shown);
}

} // namespace
