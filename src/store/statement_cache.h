#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/prepared_query.h"

namespace velmora::store {

// A connection's prepared queries, keyed by their exact text; when full, the least recently
// used one is finalized to make room.
class StatementCache {
  public:
    static constexpr std::size_t kCapacity = 100;

    explicit StatementCache(std::size_t capacity = kCapacity) : capacity_(capacity) {}

    // The query for `text`, created when absent, and marked as the most recently used.
    PreparedQuery& get(const std::string& text);
    void erase(const std::string& text);
    void clear();

    std::size_t size() const { return index_.size(); }
    bool contains(const std::string& text) const { return index_.contains(text); }

  private:
    using Entries = std::list<std::unique_ptr<PreparedQuery>>;

    std::size_t capacity_;
    Entries entries_;  // most recently used first
    std::unordered_map<std::string_view, Entries::iterator> index_;
};

}  // namespace velmora::store
