#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/pg_query_text.h"

namespace velmora::store {

// One statement of a query text, with the name it is prepared under on the server (empty until
// it is first run), and whether it was prepared to return the session's lastval() with each row
// it inserts.
struct PgPreparedStatement {
    PgStatementText text;
    std::string name;
    bool returnsLastval = false;
};

// The statements of one query text, split and rewritten once.
struct PgPreparedQuery {
    std::string text;
    std::vector<PgPreparedStatement> statements;
};

// A connection's prepared queries, keyed by their exact text; when full, the least recently used
// one is dropped and the names of its prepared statements go to `forget`, so the connection can
// free them on the server.
class PgStatementCache {
  public:
    static constexpr std::size_t kCapacity = 100;
    using Forget = std::function<void(const std::string& name)>;

    explicit PgStatementCache(Forget forget, std::size_t capacity = kCapacity)
        : forget_(std::move(forget)), capacity_(capacity) {}

    // The query for `text`, split when absent (throws StoreError for a refused placeholder), and
    // marked as the most recently used.
    PgPreparedQuery& get(const std::string& text);
    void erase(const std::string& text);

    std::size_t size() const { return index_.size(); }
    bool contains(const std::string& text) const { return index_.contains(text); }

  private:
    using Entries = std::list<std::unique_ptr<PgPreparedQuery>>;

    void drop(Entries::iterator entry);

    Forget forget_;
    std::size_t capacity_;
    Entries entries_;  // most recently used first
    std::unordered_map<std::string_view, Entries::iterator> index_;
};

}  // namespace velmora::store
