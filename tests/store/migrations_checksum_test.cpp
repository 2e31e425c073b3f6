/*
 * Pins the migration scripts built into the program, so that a changed, reordered or added script
 * fails here before it meets an existing database. For each engine the embedded files are walked
 * in step with a table of names and SHA-384 digests. The migration lists are then checked to carry
 * those same texts, under versions counted from 1 and with equal descriptions on both engines. A
 * new migration therefore needs a row in both digest tables and an entry in the list of
 * descriptions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "store/migrari_embedded.h"
#include "store/pg_migrations.h"
#include "store/sha384.h"
#include "store/store.h"

namespace velmora::store {
namespace {

// Two lower-case digits per byte with the leading zero kept, so 10 gives "0a". The 48 bytes of a
// SHA-384 digest become 96 characters, the form in which the tables below hold them.
std::string hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    // Two digits and the terminating null that snprintf writes.
    char pair[3];
    // The byte has to be unsigned: a signed 0x80 would widen to ffffff80 and be cut to "ff" by the
    // small buffer.
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// Released migration texts are checksummed in every user's database: an edit, even of a comment,
// makes every existing database refuse to load. These digests are those of `sha384sum`.
TEST(Migrations, TextsArePinnedByTheirSha384) {
    // Row i belongs to embedded script i, so the rows keep the order of the versions. The two
    // literals of a digest join into one string of 88 + 8 = 96 digits.
    const std::vector<std::pair<std::string, std::string>> pinned = {
        {"0001_schema_initiala.sql",
         "1cd7f5062d85c8ac5a7df61a1565d3c91d14a2543ef79ed18e99986e6c98926adbfed1740aff306a38426714"
         "1f52f17e"},
        {"0002_date_demo.sql",
         "4cdbcda0f48262e8359b3ac3dbdfda49374ec8d7b8cc6d7e7c23fbe4a4055d673bb7ccdc4b048c67cf31bc9d"
         "0c1b8003"},
        {"0003_imprimare_bucatarie.sql",
         "8bcf305e467d73bfef67c64e16a464863b61fadf6e169f4354da351835c0d89b363d8affb457a04d41eaf8b6"
         "fe806031"},
        {"0004_gestiune.sql",
         "9e333581818178fe1de885e91303d13d3f10ae8c844133ee4e275cb1df21ee3e5298a612f4200989acbdf999"
         "454fa2c6"},
        {"0005_bon_fiscal_rezervat.sql",
         "36429d3216343ac55e806bf8c0f2624031fb529f55f8cea6ca05aac6417c8db11ebcb5be55a979dbeb0bb0e8"
         "9ab302ca"},
        {"0006_bon_fiscal_confirmat.sql",
         "5d9d274313204fa9fae98e2748adf3888d0b00c3b79169b1964bd3a7740dbd267f181c007d2f882365a14315"
         "26804464"},
        {"0007_jetoane_scriere.sql",
         "3961ea1ada7a0fd0c55ed0126f1054c80356181e29ac78708a2bcbafcd086f60953ca50ebaf94bdddd97e7cc"
         "b50a268b"},
        {"0008_citiri_rapide.sql",
         "d7a5fe08657871fe5a05df365d666e0f4071a73a3e14952303a3dd7e27468d3abbca6d28fface7090ca6abc6"
         "1cab9c0f"},
        {"0009_personal_jurnal.sql",
         "7ec9cba5aad02e0623e37f4cc8901a67cc2b113be0763acfecb9ac6670704aec3c026e186cc9c62840903036"
         "b5974f87"},
        {"0010_bonuri_bucatarie.sql",
         "bc8e1081e9b3f3c6fd537101e73d399c1f97a79f4438145627f31d58fc4a0c381160e50ce15b1dca0e437114"
         "4be17a44"},
        {"0011_plati_parti.sql",
         "074b5f93bb2de57847fb85b70f661a1eceb8de33c9b7c7cb9793c6a8a358d61d7ed128502b5f22cfe87660e6"
         "bb2dc054"},
        {"0012_sesiuni_casa.sql",
         "83f01f2e95ecf0f151e4b62ee6bb7cb362ea2b67b153fd14082385f3a193bb62d9d52f3b90e5689480fd8884"
         "071fd2be"},
    };
    const auto& embedded = migrariIncluse();
    // Fatal, unlike the checks in the loop, because the loop indexes both lists by one counter and
    // would read past the end of a shorter embedded list. It also stops a script that was added
    // without a digest.
    ASSERT_EQ(embedded.size(), pinned.size());
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        EXPECT_EQ(embedded[i].fileName, pinned[i].first);
        // Prints the file name on a mismatch, since two differing digests do not tell which script
        // changed.
        EXPECT_EQ(hex(sha384(embedded[i].text)), pinned[i].second) << pinned[i].first;
    }
}

// The PostgreSQL scripts are released the same way: their digests are stored in shared databases.
TEST(Migrations, PostgresTextsArePinnedByTheirSha384) {
    // The digests of 0005 and 0006 equal those in the SQLite table, because these two scripts are
    // the same byte for byte on both engines. The other ten differ, so a digest cannot be copied
    // from one table to the other without checking.
    const std::vector<std::pair<std::string, std::string>> pinned = {
        {"0001_schema_initiala.sql",
         "039f32b1d27f9262ebd8e99fdfc908c687c69d2104a8ecdb7521040f723def9d94151e86324f4c454a5a6715"
         "31bce1b1"},
        {"0002_date_demo.sql",
         "7e4cc17369c49f4075af3ddaf9a169bb0fb3fa18a91eb8322b30b122112a08540166251a7eabe2064cb1cfcc"
         "efba2b13"},
        {"0003_imprimare_bucatarie.sql",
         "58c4103c6f858c59b73ba4b8f44d049aac180734390e08e2516ef628ae82753a3af3dcbe3ff1f904ebc74e60"
         "9dbd0a8c"},
        {"0004_gestiune.sql",
         "95c4d0d9e280bd8630402c75b9243ca52ef0e3896847c9dd48771df2a490b2b32c9c17d397b0f2a9ef4aa331"
         "a53805ca"},
        {"0005_bon_fiscal_rezervat.sql",
         "36429d3216343ac55e806bf8c0f2624031fb529f55f8cea6ca05aac6417c8db11ebcb5be55a979dbeb0bb0e8"
         "9ab302ca"},
        {"0006_bon_fiscal_confirmat.sql",
         "5d9d274313204fa9fae98e2748adf3888d0b00c3b79169b1964bd3a7740dbd267f181c007d2f882365a14315"
         "26804464"},
        {"0007_jetoane_scriere.sql",
         "4b1d794794b546ea719396a23cea23fdfc78e8a82f10100b195429de8e73ecd2bf0d616c8b123f797090c2a5"
         "c9c4d4b5"},
        {"0008_citiri_rapide.sql",
         "f2dc80893854a1ec6a3f958aa1d6ade61750acd7c519510ba4c698182912024db20f49a1680431c130c76ad5"
         "c299a7bf"},
        {"0009_personal_jurnal.sql",
         "fbb2f767cffeefbc077a57bc81f510c4d8fb3aabd9aeaf84f9165a6e87bf7a61b1dcdb69deac80b0d5a08618"
         "08ca593e"},
        {"0010_bonuri_bucatarie.sql",
         "865d03e968b2da1996295f7672480295a5b39b6ee8d97c269e8f2c354658a8d635ccb1468ead594564b66ac4"
         "115ca5bf"},
        {"0011_plati_parti.sql",
         "9ce314f47f176a0bfbb97a20b62bfcb54a743e6dbfade5620f26cee216546419e2d2438ed6a61428ed95a016"
         "2363d0ed"},
        {"0012_sesiuni_casa.sql",
         "948275fa879ca341a213337f88a8520829f6311c9af79e6326e19ee11664adceef62abea92472e3489afba06"
         "4160a06d"},
    };
    const auto& embedded = migrariPgIncluse();
    // Guards the indexing below in the same way as for SQLite.
    ASSERT_EQ(embedded.size(), pinned.size());
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        EXPECT_EQ(embedded[i].fileName, pinned[i].first);
        EXPECT_EQ(hex(sha384(embedded[i].text)), pinned[i].second) << pinned[i].first;
    }
    // The same versions and descriptions as on SQLite, each with its own text.
    const auto sqlite = velmoraMigrations();
    const auto postgres = velmoraPgMigrations();
    // With both this and the earlier size check passed, i is a valid index into all three lists
    // used in the loop.
    ASSERT_EQ(postgres.size(), sqlite.size());
    for (std::size_t i = 0; i < postgres.size(); ++i) {
        // Version and description must agree, so that a given number stands for the same step
        // whichever engine holds the data.
        EXPECT_EQ(postgres[i].version, sqlite[i].version);
        EXPECT_EQ(postgres[i].description, sqlite[i].description);
        // Ties the list to the files whose digests were just checked; otherwise the list could
        // carry a text that no digest covers.
        EXPECT_EQ(postgres[i].sql, embedded[i].text);
    }
}

TEST(Migrations, ListIsTheVersionsInOrderWithTheirTexts) {
    auto migrations = velmoraMigrations();
    // Position i describes version i + 1. The words are those of the file name without its number
    // and extension, with spaces for underscores: 0003_imprimare_bucatarie.sql gives "imprimare
    // bucatarie".
    const char* descriptions[] = {"schema initiala",  "date demo",           "imprimare bucatarie",
                                  "gestiune",         "bon fiscal rezervat", "bon fiscal confirmat",
                                  "jetoane scriere",  "citiri rapide",       "personal jurnal",
                                  "bonuri bucatarie", "plati parti",         "sesiuni casa"};
    ASSERT_EQ(migrations.size(), std::size(descriptions));
    for (std::size_t i = 0; i < migrations.size(); ++i) {
        // Versions run from 1 without a gap, which the migration runner's tests rely on when they
        // take index 3 for version 4. The cast keeps the comparison between signed numbers.
        EXPECT_EQ(migrations[i].version, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(migrations[i].description, descriptions[i]);
        EXPECT_EQ(migrations[i].sql, migrariIncluse()[i].text);
        // The runner's test that alters one byte of version 2 counts on this opening, as it turns
        // the second dash into another character.
        EXPECT_TRUE(migrations[i].sql.starts_with("--"));
    }
    // The published SHA-384 test value for "abc" checks the hash and hex on their own. If this
    // fails along with the pinned digests, look at the hashing first and not at the scripts.
    EXPECT_EQ(
        hex(sha384("abc")),
        "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baec"
        "a134c825a7");
}

}  // namespace
}  // namespace velmora::store
