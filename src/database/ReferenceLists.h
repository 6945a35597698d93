// The choice lists read from the reference tables: provinces and stamp-duty modes as
// coded items, the import sources, and the lines of the authorisation chooser.
#pragma once

#include <QStringList>

namespace kovaconf::database {

class Connection;

// cmbProv: the blank coded item, then one per row of tabella_prv by description.
QStringList readProvinceItems(const Connection& cnCom);

// cmbBol: the blank coded item, then one per row of tabella_bol by description.
QStringList readStampDutyItems(const Connection& cnCom);

// cmbImpDa: an empty item, then the first 190 characters of each descorigine of
// TAB_ORIGINE_BIL, trimmed, in the order the engine returns the rows.
QStringList readImportSourceItems(const Connection& cnPra);

// The authorisation chooser: "<codPrv>: aut. <estremi_autorizzazione>" for each row of
// BOLLO_VIRTUALE by province code.
QStringList readAuthorisationChoices(const Connection& cnPra);

} // namespace kovaconf::database
