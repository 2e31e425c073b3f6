-- Initial schema: the menu catalogue (categories and products), the tables of the room,
-- orders and their lines.
-- Money is stored as integer bani (1 leu = 100 bani), never as a floating-point number.
-- Timestamps are local time text, YYYY-MM-DD HH:MM:SS.

-- Menu categories.
CREATE TABLE categorii (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nume TEXT NOT NULL,
    culoare TEXT NOT NULL DEFAULT '#4A5568', -- display colour, '#' and six hex digits
    pozitie INTEGER NOT NULL DEFAULT 0,      -- display order, ascending
    activ INTEGER NOT NULL DEFAULT 1         -- 1 active, 0 inactive; rows are never deleted
);

-- Products offered for sale.
CREATE TABLE produse (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    categorie_id INTEGER NOT NULL REFERENCES categorii(id),
    nume TEXT NOT NULL,
    pret_bani INTEGER NOT NULL,              -- price of one piece, VAT included, in bani
    cota_tva INTEGER NOT NULL DEFAULT 11,    -- VAT rate in percent: 11 food, 21 drinks
    pozitie INTEGER NOT NULL DEFAULT 0,      -- display order within the category
    activ INTEGER NOT NULL DEFAULT 1         -- 1 active, 0 inactive
);

-- The dining tables of the room.
CREATE TABLE mese (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nume TEXT NOT NULL,                      -- name shown on the tables screen
    zona TEXT NOT NULL DEFAULT 'Salon',      -- area of the room; the tables screen groups by it
    pozitie INTEGER NOT NULL DEFAULT 0,      -- display order, ascending
    activ INTEGER NOT NULL DEFAULT 1         -- 1 active, 0 inactive
);

-- Orders, one per visit of a table. The id is also the order's number on fiscal receipts.
CREATE TABLE comenzi (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    masa_id INTEGER NOT NULL REFERENCES mese(id), -- changes when the order is moved
    status TEXT NOT NULL DEFAULT 'deschisa' CHECK (status IN ('deschisa', 'inchisa', 'anulata')),
    deschisa_la TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    inchisa_la TEXT,                         -- when closed or cancelled; null while open
    total_bani INTEGER NOT NULL DEFAULT 0,   -- total in bani, written when the order is closed
    mod_plata TEXT CHECK (mod_plata IN ('numerar', 'card', 'mixt')) -- null unless cashed
);

-- The lines of an order. Name, price and VAT rate are copied at the moment of sale, so later
-- catalogue changes leave past orders unchanged. Line total = pret_unitar_bani * cantitate.
CREATE TABLE comenzi_linii (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comanda_id INTEGER NOT NULL REFERENCES comenzi(id),
    produs_id INTEGER NOT NULL REFERENCES produse(id),
    nume_produs TEXT NOT NULL,               -- product name at the moment of sale
    pret_unitar_bani INTEGER NOT NULL,       -- price of one piece at the moment of sale, in bani
    cota_tva INTEGER NOT NULL,               -- VAT rate at the moment of sale
    cantitate INTEGER NOT NULL DEFAULT 1     -- number of pieces
);

CREATE INDEX idx_produse_categorie ON produse(categorie_id);
CREATE INDEX idx_comenzi_masa_status ON comenzi(masa_id, status);
CREATE INDEX idx_linii_comanda ON comenzi_linii(comanda_id);
