-- Sales reports: the reports screen picks the closed orders by the calendar day of their closing,
-- date(inchisa_la), which the plain index on inchisa_la cannot serve, so every report read the
-- whole order history. This index holds that day for the closed orders only, so a range of days
-- reads just its own orders, and their lines through idx_linii_comanda.
CREATE INDEX idx_comenzi_zi_inchisa ON comenzi(date(inchisa_la)) WHERE status = 'inchisa';
