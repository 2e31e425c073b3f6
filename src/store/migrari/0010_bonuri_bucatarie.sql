-- Kitchen tickets that are kept: the stations that print them, each category's station, notes on
-- order lines with the choices offered per category, and every ticket with the state of its print
-- job, so that a ticket is never lost, never printed twice unasked, and can be printed again.

-- The places that get their own ticket ("Bucătărie", "Bar"), each with its printer and an
-- optional backup printer used when its own cannot be reached.
CREATE TABLE statii (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nume TEXT NOT NULL,
    adresa TEXT NOT NULL,                    -- IP:port of its printer
    adresa_rezerva TEXT NOT NULL DEFAULT '', -- IP:port of the backup printer, '' for none
    activ INTEGER NOT NULL DEFAULT 1         -- 1 offered, 0 no longer offered
);

-- The station whose ticket carries the category's products; null for the kitchen printer of the
-- settings, which every category used before stations existed.
ALTER TABLE categorii ADD COLUMN statie_id INTEGER REFERENCES statii(id);

-- The notes offered for a category's products ("în sânge", "fără ceapă").
CREATE TABLE note_predefinite (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    categorie_id INTEGER NOT NULL REFERENCES categorii(id),
    text TEXT NOT NULL,
    pozitie INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idx_note_categorie ON note_predefinite(categorie_id, pozitie);

-- What the kitchen is told about a line ('' for nothing). A line with a note is a line of its
-- own: a product tapped again joins only the line of that product without a note.
ALTER TABLE comenzi_linii ADD COLUMN nota TEXT NOT NULL DEFAULT '';

-- Each kitchen ticket as it was built, and its print job. stare: asteapta (to be sent),
-- se_trimite (a terminal holds it until termen_lucru), tiparit, esuat (nothing reached the
-- printer; tried again from urmatoarea_incercare), neconfirmat (bytes went out but nobody knows
-- whether the paper came out: only a person resends it), intarziat (waited past the limit: only a
-- person sends it) and anulat.
CREATE TABLE bonuri_bucatarie (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comanda_id INTEGER NOT NULL REFERENCES comenzi(id),
    statie_id INTEGER REFERENCES statii(id), -- null: the kitchen printer of the settings
    statie_nume TEXT NOT NULL,
    tip TEXT NOT NULL CHECK (tip IN ('comanda', 'anulare', 'mutare', 'modificare', 'reimprimare')),
    original_id INTEGER REFERENCES bonuri_bucatarie(id), -- the ticket a reprint repeats
    masa TEXT NOT NULL,                      -- the table as printed
    lot TEXT NOT NULL,                       -- drawn per write: the tickets saved together
    octeti TEXT NOT NULL,                    -- the ticket's bytes, in hexadecimal
    trimis_de INTEGER REFERENCES personal(id),
    creat_la TEXT NOT NULL,
    stare TEXT NOT NULL DEFAULT 'asteapta' CHECK (stare IN ('asteapta', 'se_trimite', 'tiparit',
        'esuat', 'neconfirmat', 'intarziat', 'anulat')),
    in_coada_de_la TEXT NOT NULL,            -- since when it waits; the late limit counts from it
    urmatoarea_incercare TEXT NOT NULL,
    incercari INTEGER NOT NULL DEFAULT 0,
    mesaj TEXT NOT NULL DEFAULT '',          -- the printer's last word on it
    redirectionat_de_la TEXT NOT NULL DEFAULT '', -- the station it was meant for, when elsewhere
    catre_rezerva INTEGER NOT NULL DEFAULT 0, -- 1 once it goes to the station's backup printer
    terminal TEXT,
    termen_lucru TEXT,
    rezolvat_de INTEGER REFERENCES personal(id), -- who marked it printed or cancelled it
    actualizat_la TEXT NOT NULL
);

CREATE INDEX idx_bonuri_stare ON bonuri_bucatarie(stare, id);
CREATE INDEX idx_bonuri_comanda ON bonuri_bucatarie(comanda_id);

-- The pieces of each order line a ticket carries: they are on their way to the kitchen while the
-- ticket is, and count as sent (cantitate_trimisa) once it is printed.
CREATE TABLE bonuri_bucatarie_linii (
    bon_id INTEGER NOT NULL REFERENCES bonuri_bucatarie(id),
    linie_id INTEGER NOT NULL,
    bucati INTEGER NOT NULL,
    PRIMARY KEY (bon_id, linie_id)
);

CREATE INDEX idx_bonuri_linii_linie ON bonuri_bucatarie_linii(linie_id);
