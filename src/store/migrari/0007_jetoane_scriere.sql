-- Write tokens: a terminal on a shared database stores, with each write to an order's lines and
-- in the same statement, a random token it drew for that write. When the connection breaks
-- before the answer arrives, the terminal asks after reconnecting whether its token is there:
-- the write took effect exactly when it is. Asking stores the token as not written, so the write
-- can no longer take effect afterwards. A single terminal stores none.

CREATE TABLE jetoane_scriere (
    jeton TEXT PRIMARY KEY,                  -- 32 hexadecimal digits, drawn by the terminal
    scrisa INTEGER NOT NULL CHECK (scrisa IN (0, 1)), -- 1 stored by the write, 0 by the asking
    creat_la TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP -- UTC, YYYY-MM-DD HH:MM:SS
);

-- Tokens older than a week are deleted: nobody asks about a write that old.
CREATE INDEX idx_jetoane_scriere_creat_la ON jetoane_scriere(creat_la);
