#pragma once

#include <string>

namespace velmora::host {

// The operating system's description of an error number in the form the screens show:
// "Connection refused (os error 111)".
std::string osErrorText(int code);

}  // namespace velmora::host
