/*
 * Reads just enough of a statement's text to name the table and columns of a plain INSERT, or
 * gives up with nullopt. pgInsertTarget pulls tokens one at a time from a Lexer and checks them
 * against the expected opening. The lexer turns literals, numbers and placeholders into tokens
 * without text, so words inside them can't pass for keywords. The rest of the statement is still
 * read to its end, because a clause there can rule it out. An unreadable token at any point gives
 * nullopt.
 */
#include "store/pg_insert_target.h"

#include <cstddef>

namespace velmora::store {

namespace {

// Bytes from 0x80 up are parts of UTF-8 letters and count as name characters. The cast is needed
// because char may be signed, and such a byte would then compare as negative.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A $ may follow the first character but not be it, so a$1 is one name while $1 alone is a
// placeholder.
bool isNamePart(char c) {
    return isNameStart(c) || isDigit(c) || c == '$';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// PostgreSQL folds unquoted names to lower case, ASCII letters only in a UTF-8 database.
std::string folded(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The text is empty for the kinds other, end and unreadable, so check the kind before reading it.
struct Token {
    enum class Kind { word, quotedName, symbol, other, end, unreadable };
    Kind kind;
    std::string text;  // a word as written, a quoted name unquoted, a symbol's character
};

// The tokens of a statement, with its blanks, comments, literals and placeholders told apart
// the way the server tells them apart.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // Blanks and comments go first, then the first character picks the reader. Each reader moves
    // at_ past what it read, except that an unreadable literal, name or dollar string leaves at_
    // where it was. A caller must therefore stop at unreadable, or a loop waiting for end would
    // never finish.
    Token next() {
        if (!skipBlanksAndComments()) {
            return {Token::Kind::unreadable, {}};
        }
        if (at_ >= text_.size()) {
            return {Token::Kind::end, {}};
        }
        const char c = text_[at_];
        if (isNameStart(c)) {
            const std::size_t start = at_;
            while (at_ < text_.size() && isNamePart(text_[at_])) {
                ++at_;
            }
            const std::string_view word = text_.substr(start, at_ - start);
            // Only a quote that touches the word makes it a prefix. With a blank between them, the
            // word and the literal come out as two tokens.
            if (at_ < text_.size() && text_[at_] == '\'') {
                // A prefixed literal: E'…' (backslash escapes), X'…', B'…', a typed literal.
                return literal(word == "E" || word == "e");
            }
            return {Token::Kind::word, std::string(word)};
        }
        if (c == '"') {
            return quotedName();
        }
        if (c == '\'') {
            return literal(false);
        }
        if (c == '$') {
            return dollar();
        }
        if (isDigit(c)) {
            // A number is taken loosely: 1.5e10 is one token, while 1e-5 gives 1e, the symbol -
            // and 5. That is enough here, since no caller looks at a number's value.
            while (at_ < text_.size() && (isNamePart(text_[at_]) || text_[at_] == '.')) {
                ++at_;
            }
            return {Token::Kind::other, {}};
        }
        ++at_;
        return {Token::Kind::symbol, std::string(1, c)};
    }

  private:
    // False for a block comment left open.
    bool skipBlanksAndComments() {
        while (at_ < text_.size()) {
            if (isBlank(text_[at_])) {
                ++at_;
            } else if (text_.substr(at_, 2) == "--") {
                const std::size_t newline = text_.find('\n', at_);
                at_ = newline == std::string_view::npos ? text_.size() : newline + 1;
            } else if (text_.substr(at_, 2) == "/*") {
                int depth = 0;
                do {
                    if (at_ + 1 >= text_.size()) {
                        return false;
                    }
                    if (text_.substr(at_, 2) == "/*") {
                        ++depth;
                        at_ += 2;
                    } else if (text_.substr(at_, 2) == "*/") {
                        --depth;
                        at_ += 2;
                    } else {
                        ++at_;
                    }
                } while (depth > 0);
            } else {
                return true;
            }
        }
        return true;
    }

    // From the opening quote at at_; a doubled quote stands for itself.
    Token literal(bool backslashEscapes) {
        // With backslash escapes on, the character after a backslash is skipped, so the middle
        // quote in E'a\'b' does not close the literal. Without them a backslash is an ordinary
        // character and 'a\' is complete.
        for (std::size_t i = at_ + 1; i < text_.size(); ++i) {
            if (backslashEscapes && text_[i] == '\\') {
                ++i;
            } else if (text_[i] == '\'') {
                if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                    ++i;
                } else {
                    at_ = i + 1;
                    return {Token::Kind::other, {}};
                }
            }
        }
        return {Token::Kind::unreadable, {}};
    }

    // Starts at the opening quote and undoes the doubling: "a""b" gives the name a"b. Letter case
    // is kept.
    Token quotedName() {
        std::string name;
        for (std::size_t i = at_ + 1; i < text_.size(); ++i) {
            if (text_[i] != '"') {
                name += text_[i];
            } else if (i + 1 < text_.size() && text_[i + 1] == '"') {
                name += '"';
                ++i;
            } else {
                at_ = i + 1;
                if (name.empty()) {
                    break;  // the server refuses a zero-length name
                }
                return {Token::Kind::quotedName, std::move(name)};
            }
        }
        return {Token::Kind::unreadable, {}};
    }

    // A placeholder $N or a dollar-quoted string $tag$…$tag$.
    Token dollar() {
        std::size_t end = at_ + 1;
        if (end < text_.size() && isDigit(text_[end])) {
            while (end < text_.size() && isDigit(text_[end])) {
                ++end;
            }
            at_ = end;
            return {Token::Kind::other, {}};
        }
        // The tag ends at its first $, although isNamePart would accept that character too. A tag
        // can't begin with a digit, as that form was taken as a placeholder above.
        if (end < text_.size() && isNameStart(text_[end])) {
            while (end < text_.size() && isNamePart(text_[end]) && text_[end] != '$') {
                ++end;
            }
        }
        if (end >= text_.size() || text_[end] != '$') {
            return {Token::Kind::unreadable, {}};
        }
        // The tag is kept with both its dollars, as $x$ or $$, so a different tag inside the
        // string does not close it. The search starts after the opening tag, which would otherwise
        // match itself.
        const std::string_view tag = text_.substr(at_, end + 1 - at_);
        const std::size_t close = text_.find(tag, end + 1);
        if (close == std::string_view::npos) {
            return {Token::Kind::unreadable, {}};
        }
        at_ = close + tag.size();
        return {Token::Kind::other, {}};
    }

    // A view, not a copy: the statement's text must outlive the lexer.
    std::string_view text_;
    std::size_t at_ = 0;
};

// A quoted name never matches, so a table called "default" is not taken for the keyword. The
// second argument must already be in lower case.
bool isWord(const Token& token, std::string_view lowerCase) {
    return token.kind == Token::Kind::word && folded(token.text) == lowerCase;
}

bool isSymbol(const Token& token, char symbol) {
    return token.kind == Token::Kind::symbol && token.text[0] == symbol;
}

bool isName(const Token& token) {
    return token.kind == Token::Kind::word || token.kind == Token::Kind::quotedName;
}

// The name as the server reads it back from text: a quoted one quoted again.
std::string written(const Token& name) {
    if (name.kind == Token::Kind::word) {
        return name.text;
    }
    // Inner quotes are doubled again, the reverse of quotedName: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name.text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Orders becomes orders, but "Orders" stays Orders, since the server folds only unquoted names.
std::string asNamed(const Token& name) {
    return name.kind == Token::Kind::word ? folded(name.text) : name.text;
}

}  // namespace

// For INSERT INTO Shop."Order" (Id, "Total") VALUES ($1, $2) the table is Shop."Order" and the
// columns are id and Total.
std::optional<PgInsertTarget> pgInsertTarget(std::string_view statement) {
    Lexer lexer(statement);
    // The || runs left to right and stops at the first mismatch, so the two calls to next read the
    // first and second tokens in that order.
    if (!isWord(lexer.next(), "insert") || !isWord(lexer.next(), "into")) {
        return std::nullopt;
    }
    Token token = lexer.next();
    if (!isName(token)) {
        return std::nullopt;
    }
    PgInsertTarget target{written(token), {}};
    token = lexer.next();
    if (isSymbol(token, '.')) {
        token = lexer.next();
        if (!isName(token)) {
            return std::nullopt;
        }
        target.table += "." + written(token);
        token = lexer.next();
    }
    // The alias is read and dropped: it names the table only within the statement.
    if (isWord(token, "as")) {
        if (!isName(lexer.next())) {
            return std::nullopt;
        }
        token = lexer.next();
    }
    if (isSymbol(token, '(')) {
        for (;;) {
            token = lexer.next();
            if (!isName(token)) {
                return std::nullopt;  // a query in parentheses, or a field or element of one
            }
            target.columns.push_back(asNamed(token));
            token = lexer.next();
            if (isSymbol(token, ')')) {
                break;
            }
            // This also turns away a query in parentheses: in (SELECT a FROM b) SELECT is first
            // taken as a column, then a arrives where a comma or parenthesis must stand.
            if (!isSymbol(token, ',')) {
                return std::nullopt;
            }
        }
    } else if (!isWord(token, "default") || !isWord(lexer.next(), "values")) {
        return std::nullopt;  // values by position may give any column, the id among them
    }
    // The bare word conflict is enough to refuse, even if it is a column of the source query. This
    // may give up on a usable statement, but does not let an ON CONFLICT through. A quoted
    // "conflict" does not count.
    for (token = lexer.next(); token.kind != Token::Kind::end; token = lexer.next()) {
        if (token.kind == Token::Kind::unreadable || isWord(token, "returning") ||
            isWord(token, "conflict")) {
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace velmora::store
