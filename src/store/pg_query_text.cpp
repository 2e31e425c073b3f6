/*
 * Cuts a query text into statements and renumbers their placeholders in a single pass. split calls
 * step until the text is used up. Each step copies a whole quoted string, comment or name into the
 * current statement, rewrites a placeholder through emit, or closes the statement at a semicolon.
 * Taking such stretches whole is what keeps a ;, ? or $ inside them from being acted on. The
 * numbering restarts with each statement, while the count of bare ? runs on through the query.
 */
#include "store/pg_query_text.h"

#include <limits>
#include <map>

#include "store/store_error.h"

namespace velmora::store {

namespace {

const std::string kInvalidData = "encountered unexpected or invalid data: ";

bool isIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Good for one split call, which moves the result out. It holds only a view of the query, which
// must outlive it.
class Splitter {
  public:
    explicit Splitter(std::string_view text) : text_(text) {}

    std::vector<PgStatementText> split() {
        while (at_ < text_.size()) {
            step();
        }
        // The last statement may have no semicolon after it, so it is closed here.
        finishStatement();
        return std::move(statements_);
    }

  private:
    // Gives '\0' past the end, so step can look ahead without a bounds check of its own.
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }

    // Copies text up to `end` into the current statement.
    void copyTo(std::size_t end, bool content = true) {
        // Blanks and comments are copied with content set to false: they stay in the statement's
        // text, but do not by themselves make finishStatement keep it.
        current_.sql.append(text_.substr(at_, end - at_));
        at_ = end;
        hasContent_ = hasContent_ || content;
    }

    void step() {
        const char c = peek();
        if (c == '\'') {
            // The E has already been copied as a name, so it is looked for behind at_. It must
            // stand alone: in type'a\' the e ends a longer word, and the backslash is an ordinary
            // character.
            const bool escapes = at_ > 0 && (text_[at_ - 1] == 'E' || text_[at_ - 1] == 'e') &&
                                 (at_ < 2 || !isIdentifierPart(text_[at_ - 2]));
            copyTo(quotedEnd('\'', escapes));
        } else if (c == '"') {
            copyTo(quotedEnd('"', false));
        } else if (c == '-' && peek(1) == '-') {
            const std::size_t newline = text_.find('\n', at_);
            copyTo(newline == std::string_view::npos ? text_.size() : newline + 1, false);
        } else if (c == '/' && peek(1) == '*') {
            copyTo(blockCommentEnd(), false);
        } else if (c == ';') {
            ++at_;
            finishStatement();
        } else if (c == '$') {
            dollar();
        } else if (c == '?') {
            question();
        } else if ((c == ':' || c == '@') && isIdentifierStart(peek(1))) {
            // The name is read to its end only so that the message can show it whole.
            std::size_t end = at_ + 1;
            while (end < text_.size() && isIdentifierPart(text_[end])) {
                ++end;
            }
            throw StoreError(kInvalidData + "unsupported SQL parameter format: " +
                             std::string(text_.substr(at_, end - at_)));
        } else if (c == ':' && peek(1) == ':') {
            // Both colons are taken at once. Otherwise the second one in x::text would be followed
            // by a name and refused as the parameter :text.
            copyTo(at_ + 2);  // a cast, never a parameter
        } else if (isIdentifierStart(c)) {
            std::size_t end = at_;
            while (end < text_.size() && isIdentifierPart(text_[end])) {
                ++end;
            }
            copyTo(end);  // a $ inside a name belongs to the name
        } else {
            copyTo(at_ + 1, c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f');
        }
    }

    // Gives the index just past the closing quote: for 'it''s' that is at_ + 7. A backslash at the
    // very end can push i beyond the text, which the loop condition and the last return take care
    // of.
    std::size_t quotedEnd(char quote, bool backslashEscapes) const {
        std::size_t i = at_ + 1;
        while (i < text_.size()) {
            if (backslashEscapes && text_[i] == '\\') {
                i += 2;
            } else if (text_[i] == quote) {
                if (i + 1 < text_.size() && text_[i + 1] == quote) {
                    i += 2;  // a doubled quote stands for itself
                } else {
                    return i + 1;
                }
            } else {
                ++i;
            }
        }
        return text_.size();  // unterminated: the server reports it
    }

    // Counts nested comments as the server does. An open comment takes the rest of the text, so a
    // semicolon in it splits nothing.
    std::size_t blockCommentEnd() const {
        int depth = 0;
        std::size_t i = at_;
        while (i + 1 < text_.size()) {
            if (text_[i] == '/' && text_[i + 1] == '*') {
                ++depth;
                i += 2;
            } else if (text_[i] == '*' && text_[i + 1] == '/') {
                i += 2;
                if (--depth == 0) {
                    return i;
                }
            } else {
                ++i;
            }
        }
        return text_.size();
    }

    // Tells three forms apart: $1 is a placeholder, $$ or $tag$ opens a string that is copied
    // whole, and anything else, such as $name or $1abc, is refused.
    void dollar() {
        std::size_t end = at_ + 1;
        if (isDigit(peek(1))) {
            while (end < text_.size() && isDigit(text_[end])) {
                ++end;
            }
            if (end < text_.size() && isIdentifierPart(text_[end])) {
                refuseName(end);
            }
            placeholder(text_.substr(at_, end - at_), end);
            return;
        }
        while (end < text_.size() && isIdentifierPart(text_[end]) && text_[end] != '$') {
            ++end;
        }
        if (end < text_.size() && text_[end] == '$' &&
            (end == at_ + 1 || isIdentifierStart(text_[at_ + 1]))) {
            // A dollar-quoted string: $tag$ … $tag$.
            const std::string_view tag = text_.substr(at_, end + 1 - at_);
            const std::size_t close = text_.find(tag, end + 1);
            // Without a closing tag, the rest of the text goes into this statement and the server
            // gets to report it.
            copyTo(close == std::string_view::npos ? text_.size() : close + tag.size());
            return;
        }
        refuseName(end);
    }

    [[noreturn]] void refuseName(std::size_t end) const {
        // Callers may stop partway through the name, so it is read to its end here. The message
        // leaves out the $: $1abc is reported as 1abc.
        while (end < text_.size() && isIdentifierPart(text_[end])) {
            ++end;
        }
        throw StoreError(kInvalidData +
                         "parameters with non-integer names are not currently supported: " +
                         std::string(text_.substr(at_ + 1, end - at_ - 1)));
    }

    void question() {
        std::size_t end = at_ + 1;
        while (end < text_.size() && isDigit(text_[end])) {
            ++end;
        }
        if (end == at_ + 1) {
            // A bare ? takes the value after the one the previous bare ? took, across statements.
            ++bareCount_;
            emit(bareCount_);
            at_ = end;
            return;
        }
        placeholder(text_.substr(at_, end - at_), end);
    }

    void placeholder(std::string_view name, std::size_t end) {
        std::size_t number = 0;
        for (char digit : name.substr(1)) {
            // Further digits are ignored once the number nears the limit of size_t. It then stays
            // huge instead of wrapping round to a small number that could match a real value.
            if (number < std::numeric_limits<std::size_t>::max() / 10 - 10) {
                number = number * 10 + static_cast<std::size_t>(digit - '0');
            }
        }
        // Catches $0 and ?0, and also forms such as $000.
        if (number == 0) {
            throw StoreError(kInvalidData + "parameters are numbered from 1: " + std::string(name));
        }
        emit(number);
        at_ = end;
    }

    void emit(std::size_t valueNumber) {
        // A value seen before in this statement keeps its number; a new one gets the next. So a =
        // $3 AND b = $1 AND c = $3 becomes a = $1 AND b = $2 AND c = $1, with value numbers 3, 1.
        // The size is read before the insertion, so the first number is 1.
        auto [found, added] = renumbered_.try_emplace(valueNumber, renumbered_.size() + 1);
        if (added) {
            current_.valueNumbers.push_back(valueNumber);
        }
        current_.sql += "$" + std::to_string(found->second);
        hasContent_ = true;
    }

    void finishStatement() {
        if (hasContent_) {
            statements_.push_back(std::move(current_));
        }
        // The moved-from statement is replaced by an empty one before more text is added. Clearing
        // the map makes the next statement start again at $1: in two statements with one bare ?
        // each, the second is sent as $1 with value number 2.
        current_ = {};
        renumbered_.clear();
        hasContent_ = false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    // finishStatement leaves this alone, because bare ? placeholders draw on one list of values
    // for the whole query.
    std::size_t bareCount_ = 0;
    PgStatementText current_;
    std::map<std::size_t, std::size_t> renumbered_;  // value number to the statement's $N
    bool hasContent_ = false;
    std::vector<PgStatementText> statements_;
};

}  // namespace

std::vector<PgStatementText> splitPgQuery(std::string_view query) {
    return Splitter(query).split();
}

}  // namespace velmora::store
