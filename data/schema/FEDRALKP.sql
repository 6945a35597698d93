-- FEDRALKP.MDB, the lookup database: provinces and stamp-duty modes.
CREATE TABLE tabella_prv (
  codice VARCHAR(10) NOT NULL PRIMARY KEY COLLATE NOCASE,
  descrizione VARCHAR(50) NOT NULL COLLATE ITALIAN
);
CREATE TABLE tabella_bol (
  codice VARCHAR(10) NOT NULL PRIMARY KEY COLLATE NOCASE,
  descrizione VARCHAR(100) NOT NULL COLLATE ITALIAN
);
