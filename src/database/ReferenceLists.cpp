/*
 * Builds the combo and chooser lists from the reference tables, each by walking a forward-only
 * recordset to its end. The province and stamp-duty lists share one reader, which starts with the
 * blank coded item and pairs each description with its code. The other two lists are built inline,
 * each in its own format.
 */
#include "ReferenceLists.h"

#include "CodedItem.h"
#include "Recordset.h"

namespace kovaconf::database {

namespace {

QStringList readCodedItems(const Connection& connection, const QString& statement) {
    QStringList items{blankCodedItem()};
    // Recordset matches field names without regard to case, so these lower-case names match the
    // columns however they are cased.
    for (Recordset rows(connection, statement); !rows.eof(); rows.moveNext())
        items.append(makeCodedItem(rows.text(QStringLiteral("descrizione")),
                                   rows.text(QStringLiteral("codice"))));
    return items;
}

} // namespace

QStringList readProvinceItems(const Connection& cnCom) {
    return readCodedItems(cnCom, QStringLiteral("SELECT * FROM tabella_prv order by descrizione"));
}

QStringList readStampDutyItems(const Connection& cnCom) {
    return readCodedItems(cnCom, QStringLiteral("SELECT * FROM tabella_bol order by descrizione"));
}

QStringList readImportSourceItems(const Connection& cnPra) {
    // The leading entry is a plain empty string, not blankCodedItem().
    QStringList items{QString()};
    for (Recordset rows(cnPra, QStringLiteral("SELECT * FROM TAB_ORIGINE_BIL")); !rows.eof();
         rows.moveNext())
        items.append(rows.text(QStringLiteral("descorigine")).left(190).trimmed());
    return items;
}

QStringList readAuthorisationChoices(const Connection& cnPra) {
    // Unlike the combo lists, this one has no leading empty entry.
    QStringList items;
    const QString statement =
        QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY BOLLO_VIRTUALE.CodPrv");
    for (Recordset rows(cnPra, statement); !rows.eof(); rows.moveNext())
        items.append(rows.text(QStringLiteral("codPrv")) + QStringLiteral(": aut. ") +
                     rows.text(QStringLiteral("estremi_autorizzazione")));
    return items;
}

} // namespace kovaconf::database
