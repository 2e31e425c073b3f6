-- Demonstration data for development, the same rows as on SQLite. It stands in for a
-- first-configuration screen, which the program does not have: every new database starts with
-- these categories, products and tables, and the administration screens change them like any
-- other data. Ids come from the identity sequences, 1 upwards in the order written.

INSERT INTO categorii (nume, culoare, pozitie) VALUES
    ('Pizza', '#C05621', 1),
    ('Paste', '#B7791F', 2),
    ('Grill', '#9B2C2C', 3),
    ('Salate', '#276749', 4),
    ('Deserturi', '#97266D', 5),
    ('Cafea', '#744210', 6),
    ('Bauturi', '#2B6CB0', 7);

INSERT INTO produse (categorie_id, nume, pret_bani, cota_tva, pozitie) VALUES
    (1, 'Pizza Margherita', 3200, 11, 1),
    (1, 'Pizza Prosciutto', 3800, 11, 2),
    (1, 'Pizza Quattro Formaggi', 4200, 11, 3),
    (1, 'Pizza Diavola', 4000, 11, 4),
    (2, 'Paste Carbonara', 3600, 11, 1),
    (2, 'Paste Bolognese', 3400, 11, 2),
    (2, 'Penne Arrabbiata', 3000, 11, 3),
    (3, 'Piept de pui la gratar', 3800, 11, 1),
    (3, 'Ceafa de porc', 4200, 11, 2),
    (3, 'Cartofi prajiti', 1400, 11, 3),
    (4, 'Salata Caesar', 3200, 11, 1),
    (4, 'Salata greceasca', 2800, 11, 2),
    (5, 'Papanasi', 2400, 11, 1),
    (5, 'Tiramisu', 2200, 11, 2),
    (6, 'Espresso', 900, 11, 1),
    (6, 'Cappuccino', 1300, 11, 2),
    (6, 'Latte', 1400, 11, 3),
    (7, 'Apa plata 0.5l', 800, 21, 1),
    (7, 'Apa minerala 0.5l', 800, 21, 2),
    (7, 'Cola 0.33l', 1000, 21, 3),
    (7, 'Bere draft 0.4l', 1200, 21, 4),
    (7, 'Vin pahar 150ml', 1600, 21, 5);

INSERT INTO mese (nume, zona, pozitie) VALUES
    ('Masa 1', 'Salon', 1),
    ('Masa 2', 'Salon', 2),
    ('Masa 3', 'Salon', 3),
    ('Masa 4', 'Salon', 4),
    ('Masa 5', 'Salon', 5),
    ('Masa 6', 'Salon', 6),
    ('Masa 7', 'Salon', 7),
    ('Masa 8', 'Salon', 8),
    ('Terasa 1', 'Terasa', 9),
    ('Terasa 2', 'Terasa', 10),
    ('Terasa 3', 'Terasa', 11),
    ('Terasa 4', 'Terasa', 12),
    ('Bar 1', 'Bar', 13),
    ('Bar 2', 'Bar', 14);
