#pragma once

#include <string_view>
#include <vector>

namespace velmora::store {

// The SHA-384 digest of `bytes`, 48 bytes.
std::vector<unsigned char> sha384(std::string_view bytes);

}  // namespace velmora::store
