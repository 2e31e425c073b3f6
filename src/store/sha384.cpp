/*
 * Computes a raw SHA-384 digest in one OpenSSL call, throwing when that fails.
 */
#include "store/sha384.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace velmora::store {

std::vector<unsigned char> sha384(std::string_view bytes) {
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha384(), nullptr) !=
        1) {
        throw std::runtime_error("SHA-384 digest failed");
    }
    // The buffer had room for the largest digest; this cuts it to the bytes written.
    digest.resize(length);
    return digest;
}

}  // namespace velmora::store
