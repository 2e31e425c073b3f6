-- A receipt file may leave the fiscal folder before its order is closed (the program ended between
-- the two): the cash register may then have printed it or not, and only a person can tell. The
-- answer given is kept on the order: 'tiparit' when the register printed it and the order was
-- closed with it, 'netiparit' when it had not and the file was written again.
ALTER TABLE comenzi ADD COLUMN bon_confirmat TEXT;
