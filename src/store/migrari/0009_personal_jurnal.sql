-- Staff on a shared terminal: the people who log in, what each role may do, the reasons for
-- taking back a piece the kitchen already has, who opened, added and cashed, and an audit log
-- that the database itself keeps from being changed.

-- The people who log in. A PIN is kept only as its Argon2id hash, which carries its own salt and
-- cost; PINs need not be unique, since a person is chosen by name before the PIN is typed. A
-- lock is held here, so it holds on every terminal.
CREATE TABLE personal (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nume TEXT NOT NULL,
    rol TEXT NOT NULL CHECK (rol IN ('ospatar', 'sef_sala', 'administrator')),
    activ INTEGER NOT NULL DEFAULT 1,        -- 1 active, 0 deactivated (cannot log in)
    pin_hash TEXT NOT NULL,
    incercari_gresite INTEGER NOT NULL DEFAULT 0, -- wrong PINs since the last login or lock
    blocat_pana TEXT                         -- local time until which logging in is refused
);

-- What each role may do: a role may do an action exactly when its row is here.
CREATE TABLE drepturi (
    rol TEXT NOT NULL,
    actiune TEXT NOT NULL,
    PRIMARY KEY (rol, actiune)
) WITHOUT ROWID;

INSERT INTO drepturi (rol, actiune)
SELECT r.rol, a.actiune
FROM (SELECT 'ospatar' AS rol, 1 AS nivel UNION ALL SELECT 'sef_sala', 2
      UNION ALL SELECT 'administrator', 3) AS r
JOIN (SELECT 'deschide_masa' AS actiune, 1 AS nivel UNION ALL SELECT 'adauga_bucati', 1
      UNION ALL SELECT 'trimite_bucatarie', 1 UNION ALL SELECT 'tipareste_nota', 1
      UNION ALL SELECT 'incaseaza', 1 UNION ALL SELECT 'scoate_trimise', 2
      UNION ALL SELECT 'muta_comanda', 2 UNION ALL SELECT 'reduceri', 2
      UNION ALL SELECT 'rapoarte', 2 UNION ALL SELECT 'catalog', 3
      UNION ALL SELECT 'setari', 3 UNION ALL SELECT 'gestiune', 3
      UNION ALL SELECT 'personal', 3) AS a
ON a.nivel <= r.nivel;

-- The reasons offered when a piece already sent to the kitchen is taken off an order.
CREATE TABLE motive (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    text TEXT NOT NULL,
    activ INTEGER NOT NULL DEFAULT 1,        -- 1 offered, 0 no longer offered
    pozitie INTEGER NOT NULL DEFAULT 0       -- display order, ascending
);

INSERT INTO motive (text, pozitie) VALUES
    ('Clientul s-a răzgândit', 1), ('Greșeală la comandă', 2), ('Produs refuzat', 3);

-- Who opened an order and who cashed it, and who added each line: null for what was done while
-- nobody logged in.
ALTER TABLE comenzi ADD COLUMN deschisa_de INTEGER REFERENCES personal(id);
ALTER TABLE comenzi ADD COLUMN incasata_de INTEGER REFERENCES personal(id);
ALTER TABLE comenzi_linii ADD COLUMN adaugata_de INTEGER REFERENCES personal(id);

-- Pieces taken off an order after the kitchen had them: what, why, who and who approved. The
-- line itself may be gone, so its product, name and price are copied.
CREATE TABLE anulari (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comanda_id INTEGER NOT NULL REFERENCES comenzi(id),
    produs_id INTEGER NOT NULL,
    nume_produs TEXT NOT NULL,
    pret_unitar_bani INTEGER NOT NULL,
    cantitate INTEGER NOT NULL,
    motiv TEXT NOT NULL,
    persoana_id INTEGER REFERENCES personal(id),
    aprobator_id INTEGER REFERENCES personal(id),
    moment TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);

CREATE INDEX idx_anulari_moment ON anulari(moment);

-- The audit log. Rows are only ever added: the triggers below refuse every change and removal.
-- Each row's hash is the SHA-256 of the previous row's hash and of this row's content, so a
-- changed or missing row breaks the chain where it is. inainte and dupa are JSON texts.
CREATE TABLE jurnal_audit (
    secventa INTEGER PRIMARY KEY,            -- 1, 2, 3, … with no gap
    moment TEXT NOT NULL,
    terminal TEXT NOT NULL,
    actor_id INTEGER,                        -- who acted; null while nobody is logged in
    aprobator_id INTEGER,                    -- who approved it with their PIN, if anyone
    actiune TEXT NOT NULL,
    entitate TEXT NOT NULL,
    entitate_id TEXT,
    inainte TEXT,
    dupa TEXT,
    motiv TEXT,
    hash TEXT NOT NULL
);

CREATE INDEX idx_jurnal_moment ON jurnal_audit(moment);
CREATE INDEX idx_jurnal_actor ON jurnal_audit(actor_id, secventa);
CREATE INDEX idx_jurnal_actiune ON jurnal_audit(actiune, secventa);

-- The head of the chain: the last row's number and hash. Writers take it first, so two rows can
-- never follow the same one, and it only ever moves one row forward.
CREATE TABLE jurnal_audit_cap (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    secventa INTEGER NOT NULL,
    hash TEXT NOT NULL
);

INSERT INTO jurnal_audit_cap (id, secventa, hash) VALUES (1, 0, '');

CREATE TRIGGER jurnal_audit_fara_modificari BEFORE UPDATE ON jurnal_audit
BEGIN
    SELECT RAISE(ABORT, 'Jurnalul de audit nu poate fi modificat.');
END;

CREATE TRIGGER jurnal_audit_fara_stergeri BEFORE DELETE ON jurnal_audit
BEGIN
    SELECT RAISE(ABORT, 'Jurnalul de audit nu poate fi modificat.');
END;

CREATE TRIGGER jurnal_audit_cap_inainte BEFORE UPDATE ON jurnal_audit_cap
WHEN NEW.secventa IS NOT OLD.secventa + 1 OR NEW.id IS NOT OLD.id
BEGIN
    SELECT RAISE(ABORT, 'Jurnalul de audit nu poate fi modificat.');
END;

CREATE TRIGGER jurnal_audit_cap_fara_stergeri BEFORE DELETE ON jurnal_audit_cap
BEGIN
    SELECT RAISE(ABORT, 'Jurnalul de audit nu poate fi modificat.');
END;
