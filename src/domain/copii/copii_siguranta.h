#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One copy of the database in the copies folder, as the back office lists it.
struct CopieSiguranta {
    enum class Fel { inainteDeMigrare, zilnica, inainteDeRestaurare };

    std::string cale;             // the file
    std::string luataLa;          // "YYYY-MM-DD HH:MM:SS", local time
    std::int64_t schema = 0;      // the database's schema version in the copy
    std::string versiuneProgram;  // the program that took it
    Fel fel = Fel::zilnica;
    std::uintmax_t octeti = 0;
    // Every copy the folder lists was verified when it was written (integrity, rows of every
    // table); a restore checks it again.
    bool verificata = true;
};

// Where this terminal's copies come from.
enum class SursaCopii {
    proprii,  // this terminal's own: a SQLite database's copies, or a shared database's dumps
              // where pg_dump is installed
    server,   // the shared database without pg_dump here: the server's nightly dump (README)
};

SursaCopii sursaCopii();

// The copies, newest first; none from the server. Throws HostError when the folder cannot be read.
std::vector<CopieSiguranta> copiiSiguranta();

// What a restore did, for the message shown after it.
struct RestaurareFacuta {
    std::int64_t schemaCopiei = 0;
    std::string copiaDinainte;  // the database as it was, kept as a copy; empty when none
};

// Puts `copie` in place of this terminal's database and loads it again, migrated to this
// version; the shared handle is loaded anew. Throws HostError with the reason it was refused
// (nothing is then replaced).
RestaurareFacuta restaureazaCopia(const std::string& copie);

}  // namespace velmora
