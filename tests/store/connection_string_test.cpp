#include "store/connection_string.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

TEST(ConnectionString, NamesTheEngineHidesThePasswordAndNamesTheSharedDatabase) {
    struct Case {
        const char* db;
        std::optional<Engine> engine;
        const char* withoutPassword;
        const char* shared;
    };
    const Case cases[] = {
        {"sqlite:velmora.db", Engine::sqlite, "sqlite:velmora.db", ""},
        {"postgres://casier:s3cret@10.0.0.5:5433/velmora", Engine::postgres,
         "postgres://casier:***@10.0.0.5:5433/velmora", "velmora@10.0.0.5:5433"},
        {"postgresql://casier:p%40ss@db.local/restaurant?sslmode=require", Engine::postgres,
         "postgresql://casier:***@db.local/restaurant?sslmode=require", "restaurant@db.local"},
        {"postgresql://casier@db.local/velmora?password=s3cret&connect_timeout=5", Engine::postgres,
         "postgresql://casier@db.local/velmora?password=***&connect_timeout=5", "velmora@db.local"},
        {"postgresql:///velmora?host=/run/postgresql", Engine::postgres,
         "postgresql:///velmora?host=/run/postgresql", "velmora"},
        {"host=10.0.0.5 port=5432 dbname=velmora user=casier password='a b\\' c'", Engine::postgres,
         "host=10.0.0.5 port=5432 dbname=velmora user=casier password=***",
         "velmora@10.0.0.5:5432"},
        {"dbname=velmora password=s3cret host=db", Engine::postgres,
         "dbname=velmora password=*** host=db", "velmora@db"},
        {"velmora.db", std::nullopt, "velmora.db", ""},
        {"postgres:velmora.db", std::nullopt, "postgres:velmora.db", ""},
        {"SQLITE:velmora.db", std::nullopt, "SQLITE:velmora.db", ""},
        {"nimic=", std::nullopt, "nimic=", ""},
        {"dbname=velmora pasword=x password=s3cret", std::nullopt,
         "dbname=*** pasword=*** password=***", ""},
        {"", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_EQ(engineOf(c.db), c.engine);
        EXPECT_EQ(withoutPassword(c.db), c.withoutPassword);
        EXPECT_EQ(sharedDatabaseName(c.db), c.shared);
    }
}

}  // namespace
}  // namespace velmora::store
