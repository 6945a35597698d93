// The form as the user first sees it: every control by its name, its caption, its
// initial enabled and visible state, the list headers, the tab order and the size.
#include "dialog/frmConfigura.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using kovaconf::dialog::frmConfigura;

namespace {

// Each test builds a new frmConfigura and never loads it, so only the designed state is checked.
class FormLayout : public ::testing::Test {
protected:
    std::unique_ptr<frmConfigura> form = std::make_unique<frmConfigura>();

    // findChild searches all descendants by object name. EXPECT_NE is used because a gtest ASSERT
    // cannot appear in a function returning a value, so callers must skip a null result.
    QWidget* control(const char* name) const {
        auto* widget = form->findChild<QWidget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The text of the label that names a field.
    QString labelOf(const QWidget* field) const {
        const auto labels = form->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->buddy() == field)
                return label->text();
        }
        return QStringLiteral("<no label>");
    }
};

// Checks the caption, the four tab titles in order, and that the first page is shown.
TEST_F(FormLayout, CaptionAndPages) {
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Procedura trasmissione telematica bilanci - Configurazione"));
    auto* tabs = qobject_cast<QTabWidget*>(control("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    const QStringList titles = {QStringLiteral("Licenza"), QStringLiteral("Installazione"),
                                QStringLiteral("Importazione"), QStringLiteral("Tabelle")};
    ASSERT_EQ(tabs->count(), titles.size());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), titles.at(i));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// An object name with its expected text, used both for captions and for labels.
struct CaptionCase {
    const char* name;
    const char* caption;
};

// Each case is found by name and its text is read by type.
TEST_F(FormLayout, ButtonsAndFramesCarryTheirCaptions) {
    const CaptionCase cases[] = {
        {"Frame1", "Licenziatario procedura "},
        {"Frame16", "CCIAA abitualmente destinatarie delle denunce"},
        {"fraCCIAA", "Dati CCIAA"},
        {"Frame5", "Applicativo "},
        {"Frame7", "Applicativi "},
        {"Frame6", "Applicativi da cui effettuare l'importazione di documenti e anagrafiche"},
        {"Framestr", "Dati Estremi autorizzazione"},
        {"Framcom", "Dati comune"},
        {"cmdAgg", "&Aggiungi"},
        {"cmdRim", "&Rimuovi"},
        {"cmdCercaEstremi", "..."},
        {"cmdAgg2", "Conferma"},
        {"btnOk", "&Ok"},
        {"btnAnnulla", "&Annulla"},
        {"cmdConfAppl", "Conferma"},
        {"cmdConfImp", "&Configura"},
        {"cmdAgg1", "&Aggiungi"},
        {"cmdRim1", "&Rimuovi"},
        {"opttab_0", "Comuni"},
        {"opttab_1", "Bollo Virtuale"},
        {"cmddb_0", "Inserimento"},
        {"cmddb_1", "Modifica"},
        {"cmddb_2", "Rimuovi"},
        {"cmddb_3", "Cerca"},
        {"cmdreg_0", "Memorizza"},
        {"cmdreg_1", "Annulla"},
        {"cmdOk", "&Ok"},
        {"cmdAnnulla", "&Annulla"},
        {"Cmdhelp", "Aiuto"},
        {"Label17", "Directory da cui importare:"},
    };
    // A missing control has already failed inside control(), so it is skipped here.
    for (const auto& c : cases) {
        QWidget* widget = control(c.name);
        if (widget == nullptr)
            continue;
        // The text is read according to type: a button's text, a group box's title or a label's
        // text. Any other widget leaves it empty, which fails the comparison. The "&" in the
        // expected captions is Qt's mnemonic marker, and trailing blanks are compared exactly.
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            caption = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            caption = box->title();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            caption = label->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
}

// Each field is matched to the label whose buddy it is.
TEST_F(FormLayout, FieldsCarryTheirLabels) {
    const CaptionCase cases[] = {
        {"txtDen", "Cognome-Nome/Denominazione"},
        {"txtEmail", "Indirizzo e-mail"},
        {"SitoInvio", "Indirizzo sito per invio telematico"},
        {"Sitopdfa", "Sito Telemaco validazione pdf/a"},
        {"IDInfoC", "ID Registrazione InfoCamere"},
        {"cmbGestPosta", "Gestore Posta "},
        {"cmbProv", "Sigla provincia"},
        {"cmbBol", "Modo bollo"},
        {"txtEstr", "Estremi autorizzazione"},
        {"txtDbAna", "Database Anagrafico"},
        {"txtDbCom", "Database Comuni"},
        {"txtDbPra", "Database Pratiche"},
        {"txtDoc", "Documenti"},
        {"txtPro", "Programmi"},
        {"txtPra", "Archiviazione"},
        {"cmbstampapcl", "Stampante PCL"},
        {"txtfirmadig", "Programma utilizzato per la firma digitale"},
        {"txtDrive", "Drive destinazione"},
        {"txttelemaco", "Cartella generazione pratiche telematiche"},
        {"cmbTipoImp", "Tipo di importazione"},
        {"cmbImpDa", "Importazione da "},
        {"cmbLoc", "Localizzazione applicativo:"},
        {"txtdir", "Directory da cui importare:"},
        {"txtprov", "Provincia"},
        {"txtest", "Estremi autorizzazione"},
        {"txtpve", "Pv"},
        {"txtloc", "Località"},
        {"txtpv", "Provincia"},
        {"txtcap", "Cap"},
        {"txtcodfis", "Id CodFiscale"},
    };
    for (const auto& c : cases) {
        if (const QWidget* field = control(c.name)) {
            EXPECT_EQ(labelOf(field), QString::fromUtf8(c.caption)) << c.name;
        }
    }
    // These two headings belong to no field, so any label carrying the exact text is enough; the
    // second one ends with a blank.
    const QStringList headings = {
        QStringLiteral("Dati per pratiche scaricate su supporto magnetico"),
        QStringLiteral("Dati per pratiche inviate con telemaco ")};
    for (const QString& heading : headings) {
        const auto labels = form->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->text() == heading;
        })) << heading.toStdString();
    }
}

// Each list must be flat (no root decoration), show its header, have exactly these column titles
// and hold no rows before a load.
TEST_F(FormLayout, ListViewsInReportStyleWithTheirColumns) {
    const struct {
        const char* name;
        QStringList headers;
    } cases[] = {
        {"lvwCCIAA",
         {QStringLiteral("Sigla Provincia"), QStringLiteral("Modo bollo"),
          QStringLiteral("Estremi aut.")}},
        {"lvwComp", {QStringLiteral("Componenti installate"), QStringLiteral("Versione")}},
        {"lvwAppl",
         {QStringLiteral("Importa da "), QStringLiteral("Localizzazione"), QStringLiteral("Metodo"),
          QStringLiteral("Directory")}},
    };
    for (const auto& c : cases) {
        auto* list = qobject_cast<QTreeWidget*>(control(c.name));
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_FALSE(list->rootIsDecorated()) << c.name;
        EXPECT_FALSE(list->isHeaderHidden()) << c.name;
        ASSERT_EQ(list->columnCount(), c.headers.size()) << c.name;
        for (int column = 0; column < list->columnCount(); ++column)
            EXPECT_EQ(list->headerItem()->text(column), c.headers.at(column)) << c.name;
        EXPECT_EQ(list->topLevelItemCount(), 0) << c.name;
    }
}

// Lists each control's own enabled and hidden flags as designed.
TEST_F(FormLayout, InitialEnabledAndVisibleStates) {
    const struct {
        const char* name;
        bool enabled;
        bool shown;
    } cases[] = {
        {"fraCCIAA", false, true},      {"cmdRim", false, true},     {"cmdAgg", true, true},
        {"FrameLista", true, false},    {"lstEstremi", true, false}, {"btnOk", true, false},
        {"btnAnnulla", true, false},    {"cmdAgg1", true, true},     {"cmdRim1", false, true},
        {"cmdConfImp", true, true},     {"txtdir", true, false},     {"cmdDirImp", true, false},
        {"Label17", true, true},        {"cmddb_0", true, true},     {"cmddb_1", false, true},
        {"cmddb_2", false, true},       {"cmddb_3", true, true},     {"cmdreg_0", false, true},
        {"cmdreg_1", false, true},      {"DataGridCom", true, true}, {"Framcom", true, true},
        {"DataGridBollo", true, false}, {"Framestr", true, false},   {"txtprov", false, true},
        {"txtest", false, true},        {"txtpve", false, true},     {"txtloc", false, true},
        {"txtpv", false, true},         {"txtcap", false, true},     {"txtcodfis", false, true},
        {"txtcod", false, false},       {"txtEstr", true, true},     {"cmbProv", true, true},
    };
    for (const auto& c : cases) {
        const QWidget* widget = control(c.name);
        if (widget == nullptr)
            continue;
        // The control's own state; a control inside a disabled frame is disabled with it.
        EXPECT_EQ(!widget->testAttribute(Qt::WA_ForceDisabled), c.enabled) << c.name;
        // isHidden reports only the widget's own hidden flag, so a shown control inside a hidden
        // page still counts as shown.
        EXPECT_EQ(!widget->isHidden(), c.shown) << c.name;
    }
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("opttab_0"))->isChecked());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(control("txtEstr"))->isReadOnly());
    // isEnabled also looks at ancestors, so cmbProv is disabled in effect even though its own flag
    // above is set.
    EXPECT_FALSE(control("cmbProv")->isEnabled());
}

// Checks the maximum length of each line editor on the tables page.
TEST_F(FormLayout, FieldLengthsOfTheTableEditors) {
    const struct {
        const char* name;
        int maxLength;
    } cases[] = {{"txtprov", 50}, {"txtpve", 2}, {"txtloc", 35},
                 {"txtpv", 2},    {"txtcap", 5}, {"txtcodfis", 4}};
    for (const auto& c : cases) {
        auto* edit = qobject_cast<QLineEdit*>(control(c.name));
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(edit->maxLength(), c.maxLength) << c.name;
    }
}

// Each chain lists widgets that must follow one another in the focus chain. Only consecutive pairs
// are checked, so the chains need not join up.
TEST_F(FormLayout, TabOrderFollowsTheFields) {
    const std::vector<std::vector<const char*>> chains = {
        {"txtDen", "txtEmail", "SitoInvio", "Sitopdfa", "IDInfoC", "cmbGestPosta", "lvwCCIAA",
         "cmdAgg", "cmdRim", "cmbProv", "cmbBol", "txtEstr", "cmdCercaEstremi", "cmdAgg2"},
        {"txtDbAna",  "cmdDirAna", "txtDbCom",     "cmdDirCom",  "txtDbPra",
         "cmdDirPra", "txtDoc",    "cmdDirDoc",    "txtPro",     "cmdDirPro",
         "txtPra",    "cmdDirArc", "cmbstampapcl", "cmdPrinter", "txtfirmadig",
         "cmdprgdig", "txtDrive",  "txttelemaco",  "cmdTeldir",  "lvwComp"},
        {"cmbImpDa", "cmbTipoImp", "cmbLoc", "txtdir", "cmdDirImp", "cmdConfAppl", "cmdConfImp",
         "lvwAppl", "cmdAgg1", "cmdRim1"},
        {"opttab_0", "opttab_1", "DataGridCom", "DataGridBollo", "txtloc", "txtpv", "txtcap",
         "txtcodfis"},
        {"cmdreg_1", "cmdOk", "cmdAnnulla", "Cmdhelp"},
    };
    for (const auto& chain : chains) {
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            QWidget* from = control(chain[i]);
            QWidget* to = control(chain[i + 1]);
            if (from == nullptr || to == nullptr)
                continue;
            // The next focusable widget after `from`, skipping the pages, frames and labels.
            QWidget* next = from->nextInFocusChain();
            // The walk stops at `to`, at the first widget that can take focus, or back at `from`
            // after a full cycle of the circular chain. Only the focus policy is tested, so a
            // hidden or disabled widget still counts.
            while (next != from && next != to && next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            EXPECT_EQ(next, to) << chain[i] << " -> " << chain[i + 1] << " got "
                                << next->objectName().toStdString();
        }
    }
}

// Every page, once made current, must fit the default size. A minimum smaller than the maximum in
// both directions lets the user resize the dialog.
TEST_F(FormLayout, EveryPageFitsTheDefaultSizeAndTheDialogResizes) {
    const QSize defaultSize = form->size();
    auto* tabs = qobject_cast<QTabWidget*>(control("SSTab1"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        const QSize needed = form->minimumSizeHint();
        EXPECT_LE(needed.width(), defaultSize.width()) << "page " << i;
        EXPECT_LE(needed.height(), defaultSize.height()) << "page " << i;
    }
    EXPECT_LT(form->minimumSize().width(), form->maximumSize().width());
    EXPECT_LT(form->minimumSize().height(), form->maximumSize().height());
}

} // namespace
