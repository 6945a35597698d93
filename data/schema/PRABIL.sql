-- PRABIL.MDB, the filings database: virtual stamp-duty authorisations and the
-- applications balance-sheet data can be imported from.
CREATE TABLE BOLLO_VIRTUALE (
  PROVINCIA VARCHAR(50) COLLATE ITALIAN,
  ESTREMI_AUTORIZZAZIONE VARCHAR(255) COLLATE NOCASE,
  CODPRV VARCHAR(2) COLLATE NOCASE
);
CREATE TABLE TAB_ORIGINE_BIL (
  descorigine VARCHAR(255) COLLATE NOCASE
);
