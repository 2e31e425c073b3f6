// The check of a log someone changed behind the program's back: a copy of the SQLite file with
// the log's guards dropped by hand, then a row edited, removed or added, or its head moved.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "domain/baza_sql.h"
#include "domain/eveniment_audit.h"
#include "store/audit_chain.h"
#include "store/config_directory.h"
#include "support/test_host.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the whole file in binary, so two results can be compared byte for byte. A file that can't
// be opened reads as an empty string.
std::string continut(const fs::path& fisier) {
    std::ifstream in(fisier, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JurnalCopie : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testing::TestHost::onPostgres()) {
            GTEST_SKIP() << "a copy of a SQLite file";
        }
        // The cases below count on these being the only rows: five events, numbered 1 to 5 in
        // `secventa`, with `dupa` running from {"i":1} to {"i":5}.
        for (int i = 1; i <= 5; ++i) {
            scrieEveniment({.actiune = "proba",
                            .entitate = "test",
                            .entitateId = std::to_string(i),
                            .dupa = json{{"i", i}}});
        }
        inchideToateBazele();  // the last connection folds the write-ahead log into the file
    }

    // A copy of the database with `sql` run on it as the file's owner could, guards dropped.
    fs::path copie(const std::string& nume, const std::string& sql) {
        // `nume` becomes the file name, so it has to differ from case to case: copy_file throws
        // when the target already exists.
        const fs::path fisier = host_.scratch("copii") / (nume + ".db");
        // Only the main file is copied. Rows still sitting in the write-ahead log would be left
        // behind, which is why SetUp closes the connections first.
        fs::copy_file(store::configurationDirectory() / "velmora.db", fisier);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(fisier.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* eroare = nullptr;
        // The statements run in order and stop at the first error, so the triggers have to go
        // before `sql` touches the rows or the head. With an empty `sql` the triggers are still
        // dropped, and the log itself stays as written.
        const std::string script =
            "DROP TRIGGER jurnal_audit_fara_modificari; DROP TRIGGER jurnal_audit_fara_stergeri; "
            "DROP TRIGGER jurnal_audit_cap_inainte; DROP TRIGGER jurnal_audit_cap_fara_stergeri; " +
            sql;
        EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &eroare), SQLITE_OK)
            << (eroare != nullptr ? eroare : "");
        // SQLite allocates the error text, so SQLite has to free it; on success the pointer is
        // null and this does nothing.
        sqlite3_free(eroare);
        sqlite3_close(db);
        return fisier;
    }

    testing::TestHost host_;
};

TEST_F(JurnalCopie, TheCheckSaysWhereTheChainFirstBreaks) {
    struct Caz {
        std::string nume;
        std::string sql;
        std::optional<std::int64_t> rupt;  // the row where it breaks; none: intact
        std::string mesaj;
    };
    // Each case differs from the untouched log in one change. Deleting rows 2 and 3 breaks at 2,
    // the first one gone, while the message gives the whole range. With row 5 deleted, rows 1 to 4
    // still form a whole chain, so only the head can tell that one is missing. A head moved to 7
    // over a last row of 5 means 6 and 7 are missing, so the break is at 6. The added row 6
    // continues the numbering but carries row 5's hash, so it reads as modified.
    const Caz cazuri[] = {
        {"Intreg", "", std::nullopt, "5 rânduri intacte"},
        {"DupaModificat", "UPDATE jurnal_audit SET dupa = '{\"i\":30}' WHERE secventa = 3", 3,
         "rândul 3 a fost modificat"},
        {"MomentModificat",
         "UPDATE jurnal_audit SET moment = '2020-01-01 00:00:00' WHERE secventa = 1", 1,
         "rândul 1 a fost modificat"},
        {"ActorAdaugat", "UPDATE jurnal_audit SET actor_id = 7 WHERE secventa = 5", 5,
         "rândul 5 a fost modificat"},
        {"HashRescris", "UPDATE jurnal_audit SET hash = hash || '0' WHERE secventa = 4", 4,
         "rândul 4 a fost modificat"},
        {"PrimulSters", "DELETE FROM jurnal_audit WHERE secventa = 1", 1, "lipsește rândul 1"},
        {"UnRandSters", "DELETE FROM jurnal_audit WHERE secventa = 2", 2, "lipsește rândul 2"},
        {"DouaRanduriSterse", "DELETE FROM jurnal_audit WHERE secventa IN (2, 3)", 2,
         "lipsesc rândurile 2–3"},
        {"UltimulSters", "DELETE FROM jurnal_audit WHERE secventa = 5", 5, "lipsește rândul 5"},
        {"RandAdaugat",
         "INSERT INTO jurnal_audit SELECT 6, moment, terminal, actor_id, aprobator_id, actiune, "
         "entitate, entitate_id, inainte, dupa, motiv, hash FROM jurnal_audit WHERE secventa = 5",
         6, "rândul 6 a fost modificat"},
        {"RandInainteDePrimul",
         "INSERT INTO jurnal_audit SELECT 0, moment, terminal, actor_id, aprobator_id, actiune, "
         "entitate, entitate_id, inainte, dupa, motiv, hash FROM jurnal_audit WHERE secventa = 1",
         0, "rândul 0 este în plus"},
        {"CapRescris", "UPDATE jurnal_audit_cap SET hash = 'x'", 5,
         "capul jurnalului nu corespunde rândului 5"},
        {"CapInUrma", "UPDATE jurnal_audit_cap SET secventa = 4", 5,
         "capul jurnalului nu corespunde rândului 5"},
        {"CapInainte", "UPDATE jurnal_audit_cap SET secventa = 7", 6, "lipsesc rândurile 6–7"},
        {"CapSters", "DELETE FROM jurnal_audit_cap", 5, "lipsește capul jurnalului"},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        const fs::path fisier = copie(caz.nume, caz.sql);
        // Taken after the copy is changed and closed but before the check, so a difference later
        // can come only from the check.
        const std::string octeti = continut(fisier);
        const store::AuditVerdict verdict = store::verifyAuditChainInFile(fisier);
        EXPECT_EQ(verdict.intact, !caz.rupt);
        // An intact log reports 0, and so does the case with an extra row 0; the `intact`
        // comparison above is what tells the two apart.
        EXPECT_EQ(verdict.brokenAt, caz.rupt.value_or(0));
        EXPECT_EQ(verdict.message, caz.mesaj);
        EXPECT_EQ(continut(fisier), octeti) << "the check wrote to the copy";
    }
}

}  // namespace
}  // namespace velmora
