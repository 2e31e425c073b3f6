-- Inventory: ingredients with their stock, recipes per product, goods receipts (NIR) and the
-- journal of stock movements.
-- Stock quantities are real numbers in the ingredient's unit of measure.

-- Stock items.
CREATE TABLE ingrediente (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nume TEXT NOT NULL,
    um TEXT NOT NULL DEFAULT 'kg',           -- unit of measure: 'kg', 'l' or 'buc' by convention
    stoc REAL NOT NULL DEFAULT 0,            -- quantity in stock, in um; may go below zero
    activ INTEGER NOT NULL DEFAULT 1         -- 1 active, 0 inactive
);

-- Recipe lines: how much of an ingredient goes into one piece of a product sold.
CREATE TABLE retete (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    produs_id INTEGER NOT NULL REFERENCES produse(id),
    ingredient_id INTEGER NOT NULL REFERENCES ingrediente(id),
    cantitate REAL NOT NULL,                 -- quantity per piece, in the ingredient's um
    UNIQUE (produs_id, ingredient_id)        -- at most one line per product and ingredient
);

-- Goods receipts (NIR): the header of each delivery.
CREATE TABLE niruri (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    numar TEXT NOT NULL,                     -- the document's number, as text
    furnizor TEXT NOT NULL,                  -- the supplier
    data TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);

-- The lines of a goods receipt.
CREATE TABLE nir_linii (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nir_id INTEGER NOT NULL REFERENCES niruri(id),
    ingredient_id INTEGER NOT NULL REFERENCES ingrediente(id),
    cantitate REAL NOT NULL,                 -- quantity received, in the ingredient's um
    pret_unitar_bani INTEGER NOT NULL DEFAULT 0 -- purchase price of one unit, in bani
);

-- Journal of every stock change, written right after the change with the same signed quantity:
-- 'intrare' (goods receipt, positive), 'consum' (closed order, negative),
-- 'ajustare' (manual correction after a stock count, either sign).
CREATE TABLE miscari_stoc (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ingredient_id INTEGER NOT NULL REFERENCES ingrediente(id),
    tip TEXT NOT NULL CHECK (tip IN ('intrare', 'consum', 'ajustare')),
    cantitate REAL NOT NULL,                 -- signed: positive in, negative out
    referinta TEXT,                          -- what caused the movement ('NIR ...', 'comanda #...')
    data TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);

CREATE INDEX idx_retete_produs ON retete(produs_id);
CREATE INDEX idx_nir_linii_nir ON nir_linii(nir_id);
CREATE INDEX idx_miscari_ingredient ON miscari_stoc(ingredient_id);
CREATE INDEX idx_comenzi_inchisa_la ON comenzi(inchisa_la);
