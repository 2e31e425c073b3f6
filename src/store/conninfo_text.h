#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::store {

// Where the pieces of a PostgreSQL connection string stand in its text, found the way libpq
// finds them, so that a message can show the text with its password replaced.
struct ConninfoText {
    // A stretch of the text: [begin, end).
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // One "key=value" of libpq's key=value form, or one parameter of a URL's query.
    struct Setting {
        std::string key;  // as libpq reads it (a URL's key percent-decoded)
        Span keySpan;
        Span valueSpan;  // quotes included
    };

    std::vector<Setting> settings;
    // A URL's password, between the ':' and the '@' of its user part.
    std::optional<Span> urlPassword;
    // Where reading stopped short (an unterminated quote, a key without '='): the rest of the
    // text is not understood.
    std::optional<std::size_t> unreadFrom;
    // A URL whose user part libpq would not find where it is written: an '@' after the start of
    // the host (an '@' or '/' left unescaped in a password moves it into the host or the path).
    bool misplacedAt = false;

    // libpq's key=value form: "host=db port=5432 password='a b'".
    static ConninfoText readKeyValues(std::string_view text);
    // A "scheme://[user[:password]@]hosts[/dbname][?key=value&…]" URL.
    static ConninfoText readUrl(std::string_view text, std::size_t afterScheme);
};

}  // namespace velmora::store
