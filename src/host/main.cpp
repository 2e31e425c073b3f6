#include <cstdio>

// Temporary entry until the window lands.
int main() {
    std::fputs("Velmora 0.1.0\n", stdout);
    return 0;
}
