#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "support/test_host.h"

int main(int argc, char** argv) {
    // Views are tested off screen unless the caller asks for a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (velmora::testing::TestHost::onPostgres() &&
        !velmora::testing::PgTestDatabase::serverAvailable()) {
        std::fprintf(stderr, "%s\n", velmora::testing::PgTestDatabase::kNoServer);
        return 77;  // skipped: a run on PostgreSQL without a server
    }
    return RUN_ALL_TESTS();
}
