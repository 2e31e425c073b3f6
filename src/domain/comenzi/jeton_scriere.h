#pragma once

#include <string>

#include "domain/baza_sql.h"
#include "domain/comenzi/scriere_intrerupta.h"
#include "domain/jeton_aleator.h"

namespace velmora {

// Write tokens (table jetoane_scriere): a line write on a shared database stores a token its
// terminal drew for it, in the same statement, so the terminal can ask afterwards whether the
// write took effect when the answer was lost on the way back.

// The PostgreSQL form of `scriere` (an INSERT … SELECT, UPDATE or DELETE of at most one row) that
// stores the token, parameter $`numar`, with it in one statement: the token is stored exactly
// when a row was written. It answers one row, "scrise": the rows written. A token already stored
// by the question below makes the write fail whole.
std::string cuJeton(const std::string& scriere, int numar);

// Asks once whether the write of `jeton` took effect. Asking stores the token as not written when
// it is not there yet, so that a write still on its way (a server slow to notice the lost
// connection) can no longer take effect later: the answer is final. Throws HostError when the
// database cannot be reached.
Confirmare confirmaJeton(const BazaSql& db, const std::string& jeton);

// On a shared database, deletes the tokens older than a week (no question is asked about a
// write that old), at most once a day per terminal: cheap enough to call at every opening of an
// order. A failure is left for the next day's try.
void curataJetoaneVechi(const BazaSql& db);

}  // namespace velmora
