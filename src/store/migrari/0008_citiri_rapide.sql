-- Reads that stay fast as the history grows: the screens seek what they show instead of reading
-- the years of closed orders behind it.

-- A table's open order. Only open orders are in this index, so its size and the planner's
-- statistics of it are those of one evening at any age; an index over every order told the
-- planner that a table has hundreds of orders per status, and it built an index of its own on
-- each read of the tables screen.
DROP INDEX idx_comenzi_masa_status;
CREATE INDEX idx_comenzi_deschise ON comenzi(masa_id) WHERE status = 'deschisa';

-- The tables screen reads the active tables in their order: with this index the tables are a
-- search, and the planner never expects a large room and scans the orders to filter it.
CREATE INDEX idx_mese_ordine ON mese(activ, pozitie, id);

-- Closed orders per day and payment method ('' when none is recorded), kept by the triggers
-- below in the same transaction as every change to an order, so that they are always exactly the
-- sums of the closed orders: zi is the first ten characters of the closing time (its day). The
-- reports read a row per day and method instead of every order.
CREATE TABLE vanzari_zi (
    zi TEXT NOT NULL,
    mod_plata TEXT NOT NULL,
    note INTEGER NOT NULL,
    total_bani INTEGER NOT NULL,
    PRIMARY KEY (zi, mod_plata)
) WITHOUT ROWID;

INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
SELECT substr(inchisa_la, 1, 10), COALESCE(mod_plata, ''), COUNT(*), SUM(total_bani)
FROM comenzi WHERE status = 'inchisa' AND inchisa_la IS NOT NULL
GROUP BY substr(inchisa_la, 1, 10), COALESCE(mod_plata, '');

-- An order counts from when it is closed (or written closed) until it stops being closed or
-- is deleted; a change of its closing time, method or total moves or changes what it counts.
CREATE TRIGGER vanzari_zi_comanda_adaugata AFTER INSERT ON comenzi
WHEN NEW.status = 'inchisa' AND NEW.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
    VALUES (substr(NEW.inchisa_la, 1, 10), COALESCE(NEW.mod_plata, ''), 1, NEW.total_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET note = note + excluded.note,
        total_bani = total_bani + excluded.total_bani;
END;

CREATE TRIGGER vanzari_zi_comanda_iese
AFTER UPDATE OF status, inchisa_la, mod_plata, total_bani ON comenzi
WHEN OLD.status = 'inchisa' AND OLD.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
    VALUES (substr(OLD.inchisa_la, 1, 10), COALESCE(OLD.mod_plata, ''), -1, -OLD.total_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET note = note + excluded.note,
        total_bani = total_bani + excluded.total_bani;
END;

CREATE TRIGGER vanzari_zi_comanda_intra
AFTER UPDATE OF status, inchisa_la, mod_plata, total_bani ON comenzi
WHEN NEW.status = 'inchisa' AND NEW.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
    VALUES (substr(NEW.inchisa_la, 1, 10), COALESCE(NEW.mod_plata, ''), 1, NEW.total_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET note = note + excluded.note,
        total_bani = total_bani + excluded.total_bani;
END;

CREATE TRIGGER vanzari_zi_comanda_stearsa AFTER DELETE ON comenzi
WHEN OLD.status = 'inchisa' AND OLD.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
    VALUES (substr(OLD.inchisa_la, 1, 10), COALESCE(OLD.mod_plata, ''), -1, -OLD.total_bani)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET note = note + excluded.note,
        total_bani = total_bani + excluded.total_bani;
END;

-- Sales per day and product name, kept the same way with every change to a closed order or to
-- its lines: always exactly the sums of the lines of the closed orders. linii is the number of
-- lines behind the row (a name whose lines were all removed keeps a row of zeros).
CREATE TABLE vanzari_produse_zi (
    zi TEXT NOT NULL,
    nume_produs TEXT NOT NULL,
    linii INTEGER NOT NULL,
    bucati INTEGER NOT NULL,
    suma_bani INTEGER NOT NULL,
    PRIMARY KEY (zi, nume_produs)
) WITHOUT ROWID;

INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
SELECT substr(c.inchisa_la, 1, 10), l.nume_produs, COUNT(*), SUM(l.cantitate),
       SUM(l.pret_unitar_bani * l.cantitate)
FROM comenzi_linii l JOIN comenzi c ON c.id = l.comanda_id
WHERE c.status = 'inchisa' AND c.inchisa_la IS NOT NULL
GROUP BY substr(c.inchisa_la, 1, 10), l.nume_produs;

-- An order's lines enter the sums when it is closed and leave them when it stops being closed; a
-- change of its closing time moves them from one day to the other.
CREATE TRIGGER vanzari_comanda_iese AFTER UPDATE OF status, inchisa_la ON comenzi
WHEN OLD.status = 'inchisa' AND OLD.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(OLD.inchisa_la, 1, 10), nume_produs, -COUNT(*), -SUM(cantitate),
           -SUM(pret_unitar_bani * cantitate)
    FROM comenzi_linii WHERE comanda_id = OLD.id GROUP BY nume_produs
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;

CREATE TRIGGER vanzari_comanda_intra AFTER UPDATE OF status, inchisa_la ON comenzi
WHEN NEW.status = 'inchisa' AND NEW.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(NEW.inchisa_la, 1, 10), nume_produs, COUNT(*), SUM(cantitate),
           SUM(pret_unitar_bani * cantitate)
    FROM comenzi_linii WHERE comanda_id = NEW.id GROUP BY nume_produs
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;

CREATE TRIGGER vanzari_comanda_stearsa AFTER DELETE ON comenzi
WHEN OLD.status = 'inchisa' AND OLD.inchisa_la IS NOT NULL
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(OLD.inchisa_la, 1, 10), nume_produs, -COUNT(*), -SUM(cantitate),
           -SUM(pret_unitar_bani * cantitate)
    FROM comenzi_linii WHERE comanda_id = OLD.id GROUP BY nume_produs
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;

-- A line of a closed order counts from the moment it is written until it is removed.
CREATE TRIGGER vanzari_linie_adaugata AFTER INSERT ON comenzi_linii
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(inchisa_la, 1, 10), NEW.nume_produs, 1, NEW.cantitate,
           NEW.pret_unitar_bani * NEW.cantitate
    FROM comenzi WHERE id = NEW.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;

CREATE TRIGGER vanzari_linie_stearsa AFTER DELETE ON comenzi_linii
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(inchisa_la, 1, 10), OLD.nume_produs, -1, -OLD.cantitate,
           -OLD.pret_unitar_bani * OLD.cantitate
    FROM comenzi WHERE id = OLD.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;

CREATE TRIGGER vanzari_linie_schimbata
AFTER UPDATE OF comanda_id, nume_produs, pret_unitar_bani, cantitate ON comenzi_linii
BEGIN
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(inchisa_la, 1, 10), OLD.nume_produs, -1, -OLD.cantitate,
           -OLD.pret_unitar_bani * OLD.cantitate
    FROM comenzi WHERE id = OLD.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
    INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(inchisa_la, 1, 10), NEW.nume_produs, 1, NEW.cantitate,
           NEW.pret_unitar_bani * NEW.cantitate
    FROM comenzi WHERE id = NEW.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = linii + excluded.linii,
        bucati = bucati + excluded.bucati, suma_bani = suma_bani + excluded.suma_bani;
END;
