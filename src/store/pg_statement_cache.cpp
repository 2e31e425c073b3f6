/*
 * Keeps split queries in a list ordered by last use, with a hash index over it whose keys view the
 * text owned by each list entry.
 */
#include "store/pg_statement_cache.h"

namespace velmora::store {

PgPreparedQuery& PgStatementCache::get(const std::string& text) {
    auto found = index_.find(text);
    if (found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return *entries_.front();
    }
    auto query = std::make_unique<PgPreparedQuery>();
    query->text = text;
    for (PgStatementText& statement : splitPgQuery(text)) {
        query->statements.push_back({std::move(statement), {}, false});
    }
    if (index_.size() >= capacity_ && !entries_.empty()) {
        drop(std::prev(entries_.end()));
    }
    entries_.push_front(std::move(query));
    // The key must view the entry's own text, not the argument, which may be gone by the next
    // call.
    index_.emplace(entries_.front()->text, entries_.begin());
    return *entries_.front();
}

void PgStatementCache::erase(const std::string& text) {
    auto found = index_.find(text);
    if (found != index_.end()) {
        drop(found->second);
    }
}

void PgStatementCache::drop(Entries::iterator entry) {
    for (const PgPreparedStatement& statement : (*entry)->statements) {
        if (!statement.name.empty()) {
            forget_(statement.name);
        }
    }
    // The index goes first: its key views the text that erasing the entry frees.
    index_.erase((*entry)->text);
    entries_.erase(entry);
}

}  // namespace velmora::store
