#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Ordered name and value pairs: headers, queries and forms. A name may repeat.
using NameValues = std::vector<std::pair<std::string, std::string>>;

/// The pieces of an absolute address.
struct Url {
    std::string scheme;  ///< in lower case
    std::string host;    ///< in lower case
    int port = 0;        ///< 0 when the address names none
    std::string path;    ///< at least "/", still percent-encoded
    std::string query;   ///< without the "?"

    /// None unless `text` has a scheme and a host and is well formed.
    static std::optional<Url> Parse(const std::string& text);
};

/// Percent-encodes all but letters, digits and "-._~", with capital hex digits (RFC 3986).
std::string UrlEscape(std::string_view text);
/// Undoes percent-encoding; a malformed escape stays as it is.
std::string UrlUnescape(std::string_view text);
/// "name=value&name=value", both sides escaped.
std::string UrlEncodeForm(const NameValues& fields);

}  // namespace engine
