-- Divided bills and payments as records: the parts of a bill split by pieces, each cashed on its
-- own with its own receipt, the payments of a receipt paid in several shares, and one row per
-- payment, which the reports and the drawer read for cash and card.

-- The parts of an order divided by pieces, numbered as the split screen shows them. A part's
-- method and receipt name are recorded together in one guarded step before its file is written;
-- from then on its pieces are fixed. platita_la is set when it is paid, once.
CREATE TABLE parti_nota (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comanda_id INTEGER NOT NULL REFERENCES comenzi(id),
    numar INTEGER NOT NULL,
    mod_plata TEXT CHECK (mod_plata IN ('numerar', 'card')),
    bon_fiscal TEXT,                          -- its receipt file's name, once chosen
    bon_confirmat TEXT,                       -- a person's answer on a receipt gone unseen
    bacsis_bani INTEGER NOT NULL DEFAULT 0,   -- the tip on its receipt
    platita_la TEXT,                          -- null while it is not paid
    incasata_de INTEGER REFERENCES personal(id),
    UNIQUE (comanda_id, numar)
);

-- The pieces of each line that a part holds. A piece of the order is in at most one part; the
-- pieces in no part are still to be divided.
CREATE TABLE parti_nota_linii (
    parte_id INTEGER NOT NULL REFERENCES parti_nota(id),
    linie_id INTEGER NOT NULL,
    bucati INTEGER NOT NULL CHECK (bucati > 0),
    PRIMARY KEY (parte_id, linie_id)
);

CREATE INDEX idx_parti_linii_linie ON parti_nota_linii(linie_id);

-- The shares of a receipt that lists the whole order and is paid in several payments (equal
-- parts, or amounts), as JSON [[method, amount, tip], …], recorded with the receipt's method and
-- name so that a receipt written again after an interruption carries the same payments.
ALTER TABLE comenzi ADD COLUMN plan_plati TEXT;

-- One row per payment: a whole order, a part (its number), or a share of a receipt paid in
-- several payments (its position). suma_bani is what was sold, bacsis_bani the tip on top of it.
CREATE TABLE plati (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comanda_id INTEGER NOT NULL REFERENCES comenzi(id),
    parte INTEGER,                            -- null for the whole order in one payment
    mod_plata TEXT NOT NULL CHECK (mod_plata IN ('numerar', 'card')),
    suma_bani INTEGER NOT NULL,
    bacsis_bani INTEGER NOT NULL DEFAULT 0,
    bon_fiscal TEXT,
    incasata_de INTEGER REFERENCES personal(id),
    platita_la TEXT NOT NULL
);

CREATE INDEX idx_plati_comanda ON plati(comanda_id);
CREATE INDEX idx_plati_zi ON plati(platita_la);

-- The payments of orders closed before payments were kept: one each, as the order was closed.
INSERT INTO plati (comanda_id, mod_plata, suma_bani, bon_fiscal, incasata_de, platita_la)
SELECT id, mod_plata, total_bani, bon_fiscal, incasata_de, inchisa_la FROM comenzi
WHERE status = 'inchisa' AND inchisa_la IS NOT NULL AND mod_plata IN ('numerar', 'card')
ORDER BY id;

-- The payments of an order cashed whole are written with its closing, by the database, in the
-- same transaction and with the closing's time, whichever statement closed it: one payment of the
-- whole total by the order's method, or, when the order carries the shares of its receipt
-- (plan_plati), one per share. An order whose parts were paid one by one has their payments
-- already and gets none here.
CREATE TRIGGER plata_comanda_inchisa AFTER UPDATE OF status ON comenzi
WHEN NEW.status = 'inchisa' AND OLD.status != 'inchisa' AND NEW.inchisa_la IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM plati WHERE comanda_id = NEW.id)
BEGIN
    INSERT INTO plati (comanda_id, mod_plata, suma_bani, bon_fiscal, incasata_de, platita_la)
    SELECT NEW.id, NEW.mod_plata, NEW.total_bani, NEW.bon_fiscal, NEW.incasata_de,
           NEW.inchisa_la
    WHERE NEW.plan_plati IS NULL AND NEW.mod_plata IN ('numerar', 'card');
    INSERT INTO plati (comanda_id, parte, mod_plata, suma_bani, bacsis_bani, bon_fiscal,
                       incasata_de, platita_la)
    SELECT NEW.id, CAST(key AS INTEGER) + 1, json_extract(value, '$[0]'),
           json_extract(value, '$[1]'), json_extract(value, '$[2]'), NEW.bon_fiscal,
           NEW.incasata_de, NEW.inchisa_la
    FROM json_each(NEW.plan_plati) WHERE NEW.plan_plati IS NOT NULL ORDER BY key;
END;

CREATE TRIGGER plata_comanda_adaugata AFTER INSERT ON comenzi
WHEN NEW.status = 'inchisa' AND NEW.inchisa_la IS NOT NULL
    AND NEW.mod_plata IN ('numerar', 'card')
BEGIN
    INSERT INTO plati (comanda_id, mod_plata, suma_bani, bon_fiscal, incasata_de, platita_la)
    VALUES (NEW.id, NEW.mod_plata, NEW.total_bani, NEW.bon_fiscal, NEW.incasata_de,
            NEW.inchisa_la);
END;

-- Payments per day of payment and method, kept with every payment written or removed, so the
-- reports read a row per day and method.
CREATE TABLE plati_zi (
    zi TEXT NOT NULL,
    mod_plata TEXT NOT NULL,
    plati INTEGER NOT NULL,
    suma_bani INTEGER NOT NULL,
    bacsis_bani INTEGER NOT NULL,
    PRIMARY KEY (zi, mod_plata)
) WITHOUT ROWID;

INSERT INTO plati_zi (zi, mod_plata, plati, suma_bani, bacsis_bani)
SELECT substr(platita_la, 1, 10), mod_plata, COUNT(*), SUM(suma_bani), SUM(bacsis_bani)
FROM plati GROUP BY substr(platita_la, 1, 10), mod_plata;

CREATE TRIGGER plati_zi_adaugata AFTER INSERT ON plati
BEGIN
    INSERT INTO plati_zi (zi, mod_plata, plati, suma_bani, bacsis_bani)
    VALUES (substr(NEW.platita_la, 1, 10), NEW.mod_plata, 1, NEW.suma_bani, NEW.bacsis_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET plati = plati + excluded.plati,
        suma_bani = suma_bani + excluded.suma_bani,
        bacsis_bani = bacsis_bani + excluded.bacsis_bani;
END;

CREATE TRIGGER plati_zi_stearsa AFTER DELETE ON plati
BEGIN
    INSERT INTO plati_zi (zi, mod_plata, plati, suma_bani, bacsis_bani)
    VALUES (substr(OLD.platita_la, 1, 10), OLD.mod_plata, -1, -OLD.suma_bani, -OLD.bacsis_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET plati = plati + excluded.plati,
        suma_bani = suma_bani + excluded.suma_bani,
        bacsis_bani = bacsis_bani + excluded.bacsis_bani;
END;

-- A payment is a record: it is never changed.
CREATE TRIGGER plati_neschimbate BEFORE UPDATE ON plati
BEGIN
    SELECT RAISE(ABORT, 'O plată înregistrată nu poate fi modificată.');
END;

-- The pieces of a part whose receipt is recorded, or which is paid, are fixed: their line cannot
-- lose them, take them to another order or be removed, whoever writes it.
CREATE TRIGGER parti_bucati_fixe BEFORE UPDATE OF cantitate, comanda_id ON comenzi_linii
WHEN (SELECT COALESCE(SUM(pl.bucati), 0) FROM parti_nota_linii pl
      JOIN parti_nota p ON p.id = pl.parte_id
      WHERE pl.linie_id = OLD.id AND p.mod_plata IS NOT NULL)
     > CASE WHEN NEW.comanda_id = OLD.comanda_id THEN NEW.cantitate ELSE 0 END
BEGIN
    SELECT RAISE(ABORT, 'Bucățile unei părți încasate nu se mai pot schimba.');
END;

CREATE TRIGGER parti_bucati_fixe_sterse BEFORE DELETE ON comenzi_linii
WHEN EXISTS (SELECT 1 FROM parti_nota_linii pl JOIN parti_nota p ON p.id = pl.parte_id
             WHERE pl.linie_id = OLD.id AND p.mod_plata IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'Bucățile unei părți încasate nu se mai pot schimba.');
END;

-- Pieces taken off a line, or gone with it to another order, leave the parts not yet paid: that
-- line's pieces in those parts go back to the undivided ones.
CREATE TRIGGER parti_linie_schimbata AFTER UPDATE OF cantitate, comanda_id ON comenzi_linii
WHEN NEW.comanda_id != OLD.comanda_id
     OR (SELECT COALESCE(SUM(bucati), 0) FROM parti_nota_linii WHERE linie_id = NEW.id)
        > NEW.cantitate
BEGIN
    DELETE FROM parti_nota_linii WHERE linie_id = NEW.id
        AND parte_id IN (SELECT id FROM parti_nota WHERE mod_plata IS NULL);
END;

CREATE TRIGGER parti_linie_stearsa AFTER DELETE ON comenzi_linii
BEGIN
    DELETE FROM parti_nota_linii WHERE linie_id = OLD.id;
END;

-- An order some of which was paid in parts closes as soon as no unpaid piece is left on it: its
-- last unpaid pieces taken off or moved to another table leave only what its parts sold.
CREATE TRIGGER parti_comanda_platita_schimbata AFTER UPDATE OF cantitate, comanda_id
ON comenzi_linii
BEGIN
    UPDATE comenzi SET status = 'inchisa', inchisa_la = datetime('now', 'localtime'),
        mod_plata = CASE WHEN (SELECT COUNT(DISTINCT mod_plata) FROM parti_nota
                               WHERE comanda_id = OLD.comanda_id AND platita_la IS NOT NULL) = 1
                         THEN (SELECT MIN(mod_plata) FROM parti_nota
                               WHERE comanda_id = OLD.comanda_id AND platita_la IS NOT NULL)
                         ELSE 'mixt' END,
        incasata_de = (SELECT incasata_de FROM parti_nota WHERE comanda_id = OLD.comanda_id
                       AND platita_la IS NOT NULL ORDER BY platita_la DESC, numar DESC LIMIT 1),
        total_bani = COALESCE((SELECT SUM(pret_unitar_bani * cantitate) FROM comenzi_linii
                               WHERE comanda_id = OLD.comanda_id), 0)
    WHERE id = OLD.comanda_id AND status = 'deschisa' AND mod_plata IS NULL
        AND EXISTS (SELECT 1 FROM parti_nota WHERE comanda_id = OLD.comanda_id
                    AND platita_la IS NOT NULL)
        AND NOT EXISTS (SELECT 1 FROM comenzi_linii l WHERE l.comanda_id = OLD.comanda_id
            AND l.cantitate > COALESCE((SELECT SUM(pl.bucati) FROM parti_nota_linii pl
                JOIN parti_nota p ON p.id = pl.parte_id
                WHERE pl.linie_id = l.id AND p.platita_la IS NOT NULL), 0));
END;

CREATE TRIGGER parti_comanda_platita_stearsa AFTER DELETE ON comenzi_linii
BEGIN
    UPDATE comenzi SET status = 'inchisa', inchisa_la = datetime('now', 'localtime'),
        mod_plata = CASE WHEN (SELECT COUNT(DISTINCT mod_plata) FROM parti_nota
                               WHERE comanda_id = OLD.comanda_id AND platita_la IS NOT NULL) = 1
                         THEN (SELECT MIN(mod_plata) FROM parti_nota
                               WHERE comanda_id = OLD.comanda_id AND platita_la IS NOT NULL)
                         ELSE 'mixt' END,
        incasata_de = (SELECT incasata_de FROM parti_nota WHERE comanda_id = OLD.comanda_id
                       AND platita_la IS NOT NULL ORDER BY platita_la DESC, numar DESC LIMIT 1),
        total_bani = COALESCE((SELECT SUM(pret_unitar_bani * cantitate) FROM comenzi_linii
                               WHERE comanda_id = OLD.comanda_id), 0)
    WHERE id = OLD.comanda_id AND status = 'deschisa' AND mod_plata IS NULL
        AND EXISTS (SELECT 1 FROM parti_nota WHERE comanda_id = OLD.comanda_id
                    AND platita_la IS NOT NULL)
        AND NOT EXISTS (SELECT 1 FROM comenzi_linii l WHERE l.comanda_id = OLD.comanda_id
            AND l.cantitate > COALESCE((SELECT SUM(pl.bucati) FROM parti_nota_linii pl
                JOIN parti_nota p ON p.id = pl.parte_id
                WHERE pl.linie_id = l.id AND p.platita_la IS NOT NULL), 0));
END;
