-- Reads that stay fast as the history grows: the screens seek what they show instead of reading
-- the years of closed orders behind it.

-- A table's open order. Only open orders are in this index, so its size and the planner's
-- statistics of it are those of one evening at any age.
DROP INDEX idx_comenzi_masa_status;
CREATE INDEX idx_comenzi_deschise ON comenzi(masa_id) WHERE status = 'deschisa';

-- The tables screen reads the active tables in their order.
CREATE INDEX idx_mese_ordine ON mese(activ, pozitie, id);

-- Closed orders per day and payment method ('' when none is recorded), kept by the triggers
-- below in the same transaction as every change to an order, so that they are always exactly the
-- sums of the closed orders: zi is the first ten characters of the closing time (its day). The
-- reports read a row per day and method instead of every order.
CREATE TABLE vanzari_zi (
    zi TEXT NOT NULL,
    mod_plata TEXT NOT NULL,
    note BIGINT NOT NULL,
    total_bani BIGINT NOT NULL,
    PRIMARY KEY (zi, mod_plata)
);

INSERT INTO vanzari_zi (zi, mod_plata, note, total_bani)
SELECT substr(inchisa_la, 1, 10), COALESCE(mod_plata, ''), COUNT(*), SUM(total_bani)
FROM comenzi WHERE status = 'inchisa' AND inchisa_la IS NOT NULL
GROUP BY substr(inchisa_la, 1, 10), COALESCE(mod_plata, '');

-- Adds one closed order to its day's sums, or takes it out (semn -1).
CREATE FUNCTION vanzari_zi_comanda(inchisa TEXT, metoda TEXT, total BIGINT, semn BIGINT)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO vanzari_zi AS v (zi, mod_plata, note, total_bani)
    VALUES (substr(inchisa, 1, 10), COALESCE(metoda, ''), semn, semn * total)
    ON CONFLICT (zi, mod_plata) DO UPDATE SET note = v.note + EXCLUDED.note,
        total_bani = v.total_bani + EXCLUDED.total_bani;
$$;

-- Sales per day and product name, kept the same way with every change to a closed order or to
-- its lines: always exactly the sums of the lines of the closed orders. linii is the number of
-- lines behind the row (a name whose lines were all removed keeps a row of zeros).
CREATE TABLE vanzari_produse_zi (
    zi TEXT NOT NULL,
    nume_produs TEXT NOT NULL,
    linii BIGINT NOT NULL,
    bucati BIGINT NOT NULL,
    suma_bani BIGINT NOT NULL,
    PRIMARY KEY (zi, nume_produs)
);

INSERT INTO vanzari_produse_zi (zi, nume_produs, linii, bucati, suma_bani)
SELECT substr(c.inchisa_la, 1, 10), l.nume_produs, COUNT(*), SUM(l.cantitate),
       SUM(l.pret_unitar_bani * l.cantitate)
FROM comenzi_linii l JOIN comenzi c ON c.id = l.comanda_id
WHERE c.status = 'inchisa' AND c.inchisa_la IS NOT NULL
GROUP BY substr(c.inchisa_la, 1, 10), l.nume_produs;

-- Adds one order's lines to the sums of the day it was closed on, or takes them out (semn -1).
-- Rows are written in name order, so two terminals closing orders at once lock them in the same
-- order and never wait for each other in a circle.
CREATE FUNCTION vanzari_comanda(de_comanda BIGINT, inchisa TEXT, semn BIGINT) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO vanzari_produse_zi AS v (zi, nume_produs, linii, bucati, suma_bani)
    SELECT substr(inchisa, 1, 10), nume_produs, semn * COUNT(*), semn * SUM(cantitate),
           semn * SUM(pret_unitar_bani * cantitate)
    FROM comenzi_linii WHERE comanda_id = de_comanda GROUP BY nume_produs ORDER BY nume_produs
    ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = v.linii + EXCLUDED.linii,
        bucati = v.bucati + EXCLUDED.bucati, suma_bani = v.suma_bani + EXCLUDED.suma_bani;
$$;

-- An order counts from when it is closed (or written closed) until it stops being closed or
-- is deleted; a change of its closing time, method or total moves or changes what it counts. A
-- new order has no lines yet: only its day's sums can change.
CREATE FUNCTION vanzari_la_comanda() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.status = 'inchisa' AND OLD.inchisa_la IS NOT NULL
    THEN
        PERFORM vanzari_zi_comanda(OLD.inchisa_la, OLD.mod_plata, OLD.total_bani, -1);
        PERFORM vanzari_comanda(OLD.id, OLD.inchisa_la, -1);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.status = 'inchisa' AND NEW.inchisa_la IS NOT NULL
    THEN
        PERFORM vanzari_zi_comanda(NEW.inchisa_la, NEW.mod_plata, NEW.total_bani, 1);
        IF TG_OP = 'UPDATE' THEN
            PERFORM vanzari_comanda(NEW.id, NEW.inchisa_la, 1);
        END IF;
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER vanzari_comanda
AFTER INSERT OR DELETE OR UPDATE OF status, inchisa_la, mod_plata, total_bani ON comenzi
FOR EACH ROW EXECUTE FUNCTION vanzari_la_comanda();

-- A line of a closed order counts from the moment it is written until it is removed.
CREATE FUNCTION vanzari_la_linie() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        INSERT INTO vanzari_produse_zi AS v (zi, nume_produs, linii, bucati, suma_bani)
        SELECT substr(inchisa_la, 1, 10), OLD.nume_produs, -1, -OLD.cantitate,
               -OLD.pret_unitar_bani * OLD.cantitate
        FROM comenzi WHERE id = OLD.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
        ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = v.linii + EXCLUDED.linii,
            bucati = v.bucati + EXCLUDED.bucati, suma_bani = v.suma_bani + EXCLUDED.suma_bani;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO vanzari_produse_zi AS v (zi, nume_produs, linii, bucati, suma_bani)
        SELECT substr(inchisa_la, 1, 10), NEW.nume_produs, 1, NEW.cantitate,
               NEW.pret_unitar_bani * NEW.cantitate
        FROM comenzi WHERE id = NEW.comanda_id AND status = 'inchisa' AND inchisa_la IS NOT NULL
        ON CONFLICT (zi, nume_produs) DO UPDATE SET linii = v.linii + EXCLUDED.linii,
            bucati = v.bucati + EXCLUDED.bucati, suma_bani = v.suma_bani + EXCLUDED.suma_bani;
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER vanzari_linie
AFTER INSERT OR DELETE OR UPDATE OF comanda_id, nume_produs, pret_unitar_bani, cantitate
ON comenzi_linii FOR EACH ROW EXECUTE FUNCTION vanzari_la_linie();
