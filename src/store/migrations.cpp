/*
 * Joins a fixed table of versions with the SQL texts compiled into the program, matching them by
 * file name, to give the migration runners their ordered list.
 */
#include <stdexcept>
#include <string>

#include "store/migrari_embedded.h"
#include "store/store.h"

namespace velmora::store {

namespace {

struct MigrationFile {
    std::int64_t version;
    const char* description;
    const char* fileName;
};

// Missing versions are applied in the order of these rows, so a new one goes at the end; a row
// whose version a ledger already holds must stay, or the load stops there.
constexpr MigrationFile kMigrations[] = {
    {1, "schema initiala", "0001_schema_initiala.sql"},
    {2, "date demo", "0002_date_demo.sql"},
    {3, "imprimare bucatarie", "0003_imprimare_bucatarie.sql"},
    {4, "gestiune", "0004_gestiune.sql"},
    {5, "bon fiscal rezervat", "0005_bon_fiscal_rezervat.sql"},
    {6, "bon fiscal confirmat", "0006_bon_fiscal_confirmat.sql"},
    {7, "jetoane scriere", "0007_jetoane_scriere.sql"},
    {8, "citiri rapide", "0008_citiri_rapide.sql"},
    {9, "personal jurnal", "0009_personal_jurnal.sql"},
    {10, "bonuri bucatarie", "0010_bonuri_bucatarie.sql"},
    {11, "plati parti", "0011_plati_parti.sql"},
    {12, "sesiuni casa", "0012_sesiuni_casa.sql"},
};

}  // namespace

// The table decides both content and order: a script it doesn't name is left out silently, while a
// row without its script throws, so even an empty `scripts` fails at version 1.
std::vector<Migration> migrationsFromScripts(const std::vector<EmbeddedSql>& scripts) {
    std::vector<Migration> migrations;
    for (const MigrationFile& file : kMigrations) {
        const EmbeddedSql* found = nullptr;
        for (const EmbeddedSql& embedded : scripts) {
            if (embedded.fileName == file.fileName) {
                // The search runs on after a match, so of two scripts with the same name the later
                // one wins.
                found = &embedded;
            }
        }
        if (found == nullptr) {
            throw std::logic_error(std::string("migration script not compiled in: ") +
                                   file.fileName);
        }
        migrations.push_back({file.version, file.description, std::string(found->text)});
    }
    return migrations;
}

std::vector<Migration> velmoraMigrations() {
    return migrationsFromScripts(migrariIncluse());
}

}  // namespace velmora::store
