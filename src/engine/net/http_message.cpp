#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/net/http.h"

namespace engine {
namespace {

constexpr int FirstErrorStatus = 400;

constexpr auto StatusPhrases = std::to_array<std::pair<int, std::string_view>>({
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "No Content"},
    {206, "Partial Content"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {415, "Unsupported Media Type"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
});

float Fraction(int64_t part, int64_t whole) {
    return whole > 0 ? std::min(1.0f, static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

}  // namespace

std::string_view HttpMethodName(HttpMethod method) {
    constexpr std::array<std::string_view, 5> Names = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    return Names.at(static_cast<size_t>(method));
}

std::string_view HttpStatusPhrase(int status) {
    const auto found = std::ranges::find(StatusPhrases, status, &std::pair<int, std::string_view>::first);
    return found == StatusPhrases.end() ? "" : found->second;
}

void HttpHeaders::Set(std::string_view name, std::string value) {
    std::erase_if(entries, [&](const auto& entry) { return EqualsIgnoreCase(entry.first, name); });
    entries.emplace_back(name, std::move(value));
}

std::string HttpHeaders::Get(std::string_view name) const {
    const auto found =
        std::ranges::find_if(entries, [&](const auto& entry) { return EqualsIgnoreCase(entry.first, name); });
    return found == entries.end() ? "" : found->second;
}

void HttpRequest::SetForm(const NameValues& fields) {
    headers.Set("Content-Type", "application/x-www-form-urlencoded");
    body = UrlEncodeForm(fields);
}

bool HttpResponse::IsSuccess() const {
    return (status >= 200 && status <= 299) || status == 304;
}

HttpTransfer HttpTransfer::Failed(HttpRequest request, std::string failure) {
    HttpTransfer transfer;
    transfer._request = std::move(request);
    transfer._failure = std::move(failure);
    transfer._done = true;
    return transfer;
}

std::string HttpTransfer::ErrorText() const {
    if (_response && _response->status >= FirstErrorStatus) {
        return fmt::format("{} {}", _response->status, HttpStatusPhrase(_response->status));
    }
    return _failure;
}

float HttpTransfer::Progress() const {
    return _done ? 1 : Fraction(_received, _expected);
}

float HttpTransfer::UploadProgress() const {
    return _done ? 1 : Fraction(_sent, std::ssize(_request.body));
}

void HttpTransfer::Abort() {
    if (!_done) {
        _done = true;
        _failure = "Request aborted";
    }
}

}  // namespace engine
