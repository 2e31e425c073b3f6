#!/bin/sh
# Draws the tables screen (demo data with two occupied tables) at 1280x800 and 1024x700, and the
# start-up error screen, as PNG files, off screen, on a throw-away database.
#   scripts/capturi.sh [PROGRAM] [FOLDER]      (defaults: build/release/velmora, docs)
set -eu
program=${1:-build/release/velmora}
folder=${2:-docs}
mkdir -p "$folder"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config"

executa() {
    "$program" --invoke 'plugin:sql|execute' \
        "{\"db\":\"sqlite:velmora.db\",\"query\":\"$1\",\"values\":[]}" >/dev/null
}
# Masa 2 with two soups and a lemonade, Terasa 1 with two coffees.
executa "INSERT INTO comenzi (masa_id) SELECT id FROM mese WHERE nume IN ('Masa 2', 'Terasa 1') ORDER BY id"
executa "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, cantitate) SELECT c.id, p.id, p.nume, p.pret_bani, p.cota_tva, 2 FROM comenzi c JOIN mese m ON m.id = c.masa_id JOIN produse p ON p.id = (SELECT MIN(id) FROM produse) WHERE m.nume = 'Masa 2'"
executa "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, cantitate) SELECT c.id, p.id, p.nume, p.pret_bani, p.cota_tva, 1 FROM comenzi c JOIN mese m ON m.id = c.masa_id JOIN produse p ON p.id = (SELECT MAX(id) FROM produse WHERE activ = 1) WHERE m.nume = 'Masa 2'"
executa "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, cantitate) SELECT c.id, p.id, p.nume, p.pret_bani, p.cota_tva, 2 FROM comenzi c JOIN mese m ON m.id = c.masa_id JOIN produse p ON p.id = (SELECT MIN(id) + 1 FROM produse) WHERE m.nume = 'Terasa 1'"

"$program" --screenshot "$folder/ecran-mese.png" --size 1280x800
"$program" --screenshot "$folder/ecran-mese-1024x700.png" --size 1024x700
# A configuration directory that cannot be created: the first load fails.
XDG_CONFIG_HOME=/dev/null "$program" --screenshot "$folder/ecran-eroare.png" --size 1280x800
echo "written: $folder/ecran-mese.png $folder/ecran-mese-1024x700.png $folder/ecran-eroare.png"
