-- Fiscal receipts written once: an order's receipt file name is chosen and stored before the
-- file is written, so that cashing the order again after an interruption (a failure, the
-- program's end) writes that same file again instead of a second receipt beside it.

-- Name of the order's receipt file in the fiscal folder; null until it is first cashed with a
-- fiscal folder set.
ALTER TABLE comenzi ADD COLUMN bon_fiscal TEXT;
