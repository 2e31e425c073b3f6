#include "store/conninfo_text.h"

#include <cctype>

namespace velmora::store {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A URL's key as libpq compares it ("%70assword" is "password"); a bad escape stays as written,
// and libpq refuses the whole text anyway.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The end of a value that starts at `i`: a quoted one ends after its closing quote, a bare one
// at the first blank; a backslash takes the next character as it is in both. Nothing when the
// closing quote is missing.
std::optional<std::size_t> valueEnd(std::string_view text, std::size_t i) {
    const bool quoted = i < text.size() && text[i] == '\'';
    if (quoted) {
        ++i;
    }
    while (i < text.size()) {
        if (text[i] == '\\') {
            i += 2;
        } else if (quoted && text[i] == '\'') {
            return i + 1;
        } else if (!quoted && isSpace(text[i])) {
            return i;
        } else {
            ++i;
        }
    }
    return quoted ? std::nullopt : std::optional(text.size());
}

}  // namespace

ConninfoText ConninfoText::readKeyValues(std::string_view text) {
    ConninfoText read;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
    };
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        Setting setting;
        setting.keySpan.begin = i;
        while (i < text.size() && text[i] != '=' && !isSpace(text[i])) {
            ++i;
        }
        setting.keySpan.end = i;
        skipBlanks();
        if (i == text.size() || text[i] != '=') {
            read.unreadFrom = setting.keySpan.begin;
            return read;
        }
        ++i;
        skipBlanks();
        setting.key = std::string(
            text.substr(setting.keySpan.begin, setting.keySpan.end - setting.keySpan.begin));
        setting.valueSpan.begin = i;
        const std::optional<std::size_t> end = valueEnd(text, i);
        setting.valueSpan.end = end.value_or(text.size());
        read.settings.push_back(std::move(setting));
        if (!end) {
            read.unreadFrom = text.size();
            return read;
        }
        i = *end;
    }
    return read;
}

ConninfoText ConninfoText::readUrl(std::string_view text, std::size_t afterScheme) {
    ConninfoText read;
    // libpq takes everything up to the first '@' as the user part, unless a '/' comes first.
    std::size_t at = afterScheme;
    while (at < text.size() && text[at] != '@' && text[at] != '/') {
        ++at;
    }
    std::size_t hosts = afterScheme;
    if (at < text.size() && text[at] == '@') {
        const std::string_view user = text.substr(afterScheme, at - afterScheme);
        if (const auto colon = user.find(':'); colon != std::string_view::npos) {
            read.urlPassword = Span{afterScheme + colon + 1, at};
        }
        // A '?' there may be a query whose password held an '@'.
        read.misplacedAt = user.find('?') != std::string_view::npos;
        hosts = at + 1;
    }
    const std::size_t query = std::min(text.find('?', hosts), text.size());
    if (text.substr(hosts, query - hosts).find('@') != std::string_view::npos) {
        read.misplacedAt = true;
    }
    for (std::size_t begin = query + 1; begin <= text.size() && query < text.size();) {
        const std::size_t end = std::min(text.find('&', begin), text.size());
        const std::size_t equals = std::min(text.find('=', begin), end);
        Setting setting;
        setting.keySpan = {begin, equals};
        setting.key = percentDecoded(text.substr(begin, equals - begin));
        setting.valueSpan = {std::min(equals + 1, end), end};
        read.settings.push_back(std::move(setting));
        begin = end + 1;
    }
    return read;
}

}  // namespace velmora::store
