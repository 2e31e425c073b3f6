-- Kitchen printing: the application's key/value settings (printer addresses, fiscal folder)
-- and, for every order line, how many pieces have already gone out on a kitchen ticket.

-- Key/value settings; a new database has none.
CREATE TABLE setari (
    cheie TEXT PRIMARY KEY,                  -- the setting's key
    valoare TEXT NOT NULL                    -- the setting's value, stored exactly as written
);

-- Pieces of the line already printed on a kitchen ticket; cantitate - cantitate_trimisa is
-- what is still to be sent. Existing lines start at 0.
ALTER TABLE comenzi_linii ADD COLUMN cantitate_trimisa BIGINT NOT NULL DEFAULT 0;
