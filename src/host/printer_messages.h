#pragma once

#include <string>

namespace velmora::host {

// The texts both print commands answer, each written once.
std::string invalidPrinterAddress(const std::string& adresa);
std::string cannotConnect(const std::string& adresa, const std::string& error);
std::string sendFailed(const std::string& error);

// A job that may or may not have come out: `reason` is one sentence saying why nobody knows.
std::string notConfirmed(const std::string& adresa, const std::string& reason);

}  // namespace velmora::host
