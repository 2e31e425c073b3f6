#include "host/os_error.h"

#include <cstring>

namespace velmora::host {

namespace {

// strerror_r comes in two flavours depending on the C library; both are thread-safe.
[[maybe_unused]] const char* description(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}
[[maybe_unused]] const char* description(const char* result, const char*) {
    return result;
}

}  // namespace

std::string osErrorText(int code) {
    char buffer[256] = {};
    const char* text = description(strerror_r(code, buffer, sizeof buffer), buffer);
    return std::string(text) + " (os error " + std::to_string(code) + ")";
}

}  // namespace velmora::host
