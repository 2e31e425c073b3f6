#include <cstdio>

#include "host/command_line.h"

// Temporary entry until the window lands.
int main(int argc, char** argv) {
    if (auto status = velmora::host::runCommandLine(argc, argv))
        return *status;
    std::fputs("Velmora 0.1.0\n", stdout);
    return 0;
}
