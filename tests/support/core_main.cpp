#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "support/test_host.h"

int main(int argc, char** argv) {
    // Printer tests provoke resets; a broken pipe must show up as an error, never stop the run.
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    if (velmora::testing::TestHost::onPostgres() &&
        !velmora::testing::PgTestDatabase::serverAvailable()) {
        std::fprintf(stderr, "%s\n", velmora::testing::PgTestDatabase::kNoServer);
        return 77;  // skipped: a run on PostgreSQL without a server
    }
    return RUN_ALL_TESTS();
}
