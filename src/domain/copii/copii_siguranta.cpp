/*
 * Says whether safety copies are the program's own or the server's, lists the program's own and
 * restores a chosen one. Store types are translated into domain ones on the way out, and a
 * StoreError from listing or restoring becomes a HostError with the same text.
 */
#include "domain/copii/copii_siguranta.h"

#include <filesystem>
#include <system_error>

#include "domain/baza_sql.h"
#include "domain/host_error.h"
#include "host/host.h"
#include "store/backup_folder.h"
#include "store/config_directory.h"
#include "store/connection_string.h"
#include "store/pg_dump_copy.h"
#include "store/store_error.h"

namespace velmora {

namespace {

CopieSiguranta::Fel felDin(store::BackupKind kind) {
    switch (kind) {
        case store::BackupKind::beforeMigration:
            return CopieSiguranta::Fel::inainteDeMigrare;
        case store::BackupKind::beforeRestore:
            return CopieSiguranta::Fel::inainteDeRestaurare;
        // Daily shares the return after the switch, which also covers a value outside the
        // enumerators.
        case store::BackupKind::daily:
            break;
    }
    return CopieSiguranta::Fel::zilnica;
}

}  // namespace

SursaCopii sursaCopii() {
    // The answer is server when the database is PostgreSQL and pg_dump is not installed; the tool
    // is not looked for with another engine.
    const bool partajata =
        store::engineOf(host::Host::current().database()) == store::Engine::postgres;
    return partajata && !store::pgDumpInstalled() ? SursaCopii::server : SursaCopii::proprii;
}

std::vector<CopieSiguranta> copiiSiguranta() {
    // An empty list therefore has two meanings, copies left to the server or a folder without any;
    // sursaCopii tells them apart.
    if (sursaCopii() == SursaCopii::server) {
        return {};
    }
    std::vector<CopieSiguranta> copii;
    try {
        const store::BackupFolder folder(store::configurationDirectory());
        for (const store::BackupEntry& intrare : folder.list()) {
            CopieSiguranta copie;
            copie.cale = intrare.path.string();
            copie.luataLa = intrare.name.takenAt;
            copie.schema = intrare.name.schemaVersion;
            copie.versiuneProgram = intrare.name.programVersion;
            copie.fel = felDin(intrare.name.kind);
            copie.octeti = intrare.bytes;
            copii.push_back(std::move(copie));
        }
    } catch (const store::StoreError& eroare) {
        throw HostError(eroare.what());
    }
    return copii;
}

RestaurareFacuta restaureazaCopia(const std::string& copie) {
    host::Host& gazda = host::Host::current();
    try {
        const store::RestoreOutcome facuta = gazda.store().restore(gazda.database(), copie);
        // uitaBazaDeDate follows the restore on success and on StoreError alike, before the result
        // or the HostError reaches the caller, since a failed restore is no proof that the
        // database was left untouched.
        uitaBazaDeDate();
        return {facuta.restoredSchema, facuta.keptAside.string()};
    } catch (const store::StoreError& eroare) {
        uitaBazaDeDate();
        throw HostError(eroare.what());
    }
}

}  // namespace velmora
