/*
 * Puts libcurl's address parser and percent-coding behind std::string, with each text that curl
 * allocates owned by a `CurlText` until it is copied.
 */
#include "engine/net/url.h"

#include <memory>

#include <curl/curl.h>

#include "engine/base/text.h"

namespace engine {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string Piece(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part that the address lacks leaves `text` null and comes back as "".
    curl_url_get(url, part, &text, 0);
    const CurlText owned(text, curl_free);
    return text ? text : "";
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    // `c_str` would end at an embedded zero byte and hide the rest, so such text is refused. The
    // flag admits schemes that curl itself cannot fetch.
    if (text.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    const std::string port = Piece(parsed.get(), CURLUPART_PORT);
    Url url{.scheme = Piece(parsed.get(), CURLUPART_SCHEME),
            .host = ToLower(Piece(parsed.get(), CURLUPART_HOST)),
            .port = port.empty() ? 0 : std::stoi(port),
            .path = Piece(parsed.get(), CURLUPART_PATH),
            .query = Piece(parsed.get(), CURLUPART_QUERY)};
    if (url.host.empty()) {
        return std::nullopt;
    }
    return url;
}

std::string UrlEscape(std::string_view text) {
    // Curl takes length 0 to mean "measure with strlen", and a string_view need not end in a zero
    // byte.
    if (text.empty()) {
        return "";
    }
    return CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free).get();
}

std::string UrlUnescape(std::string_view text) {
    if (text.empty()) {
        return "";
    }
    // The length is needed because "%00" decodes to a zero byte inside the result.
    int size = 0;
    const CurlText plain(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), curl_free);
    return {plain.get(), static_cast<size_t>(size)};
}

std::string UrlEncodeForm(const NameValues& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        form += (form.empty() ? "" : "&") + UrlEscape(name) + "=" + UrlEscape(value);
    }
    return form;
}

}  // namespace engine
