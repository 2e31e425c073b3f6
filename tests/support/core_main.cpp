#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
    // Printer tests provoke resets; a broken pipe must show up as an error, never stop the run.
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
