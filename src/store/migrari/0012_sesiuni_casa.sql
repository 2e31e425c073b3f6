-- The cash drawer: a session per terminal from its opening float to its blind count at close,
-- every movement of its money in a journal that is only ever added to, the reasons offered for
-- putting money in or taking it out, and each shift report kept as it was printed.

-- One drawer session; a terminal has at most one open. The counts are entered at close.
CREATE TABLE sesiuni_casa (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    terminal TEXT NOT NULL,
    deschisa_de INTEGER REFERENCES personal(id),
    deschisa_la TEXT NOT NULL,
    fond_bani INTEGER NOT NULL CHECK (fond_bani >= 0),  -- the opening float
    inchisa_de INTEGER REFERENCES personal(id),
    inchisa_la TEXT,
    numarat_numerar_bani INTEGER,             -- the cash counted at close
    numarat_card_bani INTEGER,                -- the card terminal's batch total at close
    bancnote TEXT,                            -- the cash by denomination, as counted, JSON
    stare TEXT NOT NULL DEFAULT 'deschisa' CHECK (stare IN ('deschisa', 'inchisa'))
);

CREATE UNIQUE INDEX idx_sesiune_deschisa ON sesiuni_casa(terminal) WHERE stare = 'deschisa';

-- The drawer's money, one row per movement, amounts positive and in bani: the float, a sale by
-- cash or card and its tip (each from its payment record), money put in (intrare) or taken out
-- (iesire) with its reason.
CREATE TABLE miscari_casa (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sesiune_id INTEGER NOT NULL REFERENCES sesiuni_casa(id),
    tip TEXT NOT NULL CHECK (tip IN ('fond', 'vanzare', 'bacsis', 'intrare', 'iesire')),
    mod_plata TEXT NOT NULL CHECK (mod_plata IN ('numerar', 'card')),
    suma_bani INTEGER NOT NULL CHECK (suma_bani >= 0),
    motiv TEXT NOT NULL DEFAULT '',
    persoana_id INTEGER REFERENCES personal(id),
    plata_id INTEGER REFERENCES plati(id),
    comanda_id INTEGER REFERENCES comenzi(id),
    creat_la TEXT NOT NULL
);

CREATE INDEX idx_miscari_casa_sesiune ON miscari_casa(sesiune_id, id);
-- A payment's sale and tip are each in the drawer once.
CREATE UNIQUE INDEX idx_miscari_casa_plata ON miscari_casa(plata_id, tip)
    WHERE plata_id IS NOT NULL;

CREATE TRIGGER miscari_casa_neschimbate BEFORE UPDATE ON miscari_casa
BEGIN
    SELECT RAISE(ABORT, 'Mișcările de casă nu pot fi modificate.');
END;

CREATE TRIGGER miscari_casa_nesterse BEFORE DELETE ON miscari_casa
BEGIN
    SELECT RAISE(ABORT, 'Mișcările de casă nu pot fi modificate.');
END;

-- The reasons offered for money put into the drawer or taken out of it.
CREATE TABLE motive_casa (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    text TEXT NOT NULL,
    activ INTEGER NOT NULL DEFAULT 1,         -- 1 offered, 0 no longer offered
    pozitie INTEGER NOT NULL DEFAULT 0        -- display order, ascending
);

INSERT INTO motive_casa (text, pozitie) VALUES
    ('Plată furnizor', 1), ('Schimb', 2), ('Depunere la bancă', 3);

-- The shift reports: a Z closes its session, an X is printed while it stays open. Each is
-- numbered per terminal and kind, and keeps its figures and its printed bytes, so printing it
-- again gives the same paper.
CREATE TABLE rapoarte_tura (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sesiune_id INTEGER NOT NULL REFERENCES sesiuni_casa(id),
    terminal TEXT NOT NULL,
    tip TEXT NOT NULL CHECK (tip IN ('X', 'Z')),
    numar INTEGER NOT NULL,
    continut TEXT NOT NULL,                   -- the figures, JSON
    octeti TEXT NOT NULL,                     -- the printed report, in hexadecimal
    creat_de INTEGER REFERENCES personal(id),
    creat_la TEXT NOT NULL,
    UNIQUE (terminal, tip, numar)
);

CREATE INDEX idx_rapoarte_tura_sesiune ON rapoarte_tura(sesiune_id);
-- A session has one Z, whoever makes it.
CREATE UNIQUE INDEX idx_rapoarte_tura_z ON rapoarte_tura(sesiune_id) WHERE tip = 'Z';

-- Opening and closing the drawer, and putting money in or taking it out.
INSERT INTO drepturi (rol, actiune)
SELECT r.rol, a.actiune
FROM (SELECT 'ospatar' AS rol, 1 AS nivel UNION ALL SELECT 'sef_sala', 2
      UNION ALL SELECT 'administrator', 3) AS r
JOIN (SELECT 'sesiune_casa' AS actiune, 1 AS nivel UNION ALL SELECT 'miscari_casa', 2) AS a
ON a.nivel <= r.nivel;
