/*
 * Keeps prepared queries in a list ordered by last use, with an index from text to list position.
 * The index keys are views of text the entries own, so an index key must go before its entry. A
 * reference from get() lasts until that entry is evicted, erased or cleared.
 */
#include "store/statement_cache.h"

namespace velmora::store {

PreparedQuery& StatementCache::get(const std::string& text) {
    auto found = index_.find(text);
    if (found != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return *entries_.front();
    }
    if (index_.size() >= capacity_ && !entries_.empty()) {
        index_.erase(entries_.back()->text());
        entries_.pop_back();
    }
    entries_.push_front(std::make_unique<PreparedQuery>(text));
    index_.emplace(entries_.front()->text(), entries_.begin());
    return *entries_.front();
}

void StatementCache::erase(const std::string& text) {
    auto found = index_.find(text);
    if (found == index_.end()) {
        return;
    }
    Entries::iterator entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
}

void StatementCache::clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace velmora::store
