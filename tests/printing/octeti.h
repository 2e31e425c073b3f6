#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace velmora::testing {

// Builds an expected byte list from pieces: byte values and ASCII texts, in order.
class Octeti {
  public:
    Octeti& operator()(std::initializer_list<std::uint8_t> valori) {
        lista_.insert(lista_.end(), valori.begin(), valori.end());
        return *this;
    }
    Octeti& operator()(std::string_view text) {
        for (char c : text) {
            lista_.push_back(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    Octeti& repetat(std::uint8_t valoare, std::size_t ori) {
        lista_.insert(lista_.end(), ori, valoare);
        return *this;
    }
    const std::vector<std::uint8_t>& lista() const { return lista_; }

  private:
    std::vector<std::uint8_t> lista_;
};

}  // namespace velmora::testing
