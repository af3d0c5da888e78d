/*
 * Turns a failure's text form into a Failure and keeps at most one per route in a map guarded by a
 * mutex. A route must be made known through Know before Set accepts it, whether to set or to
 * clear. SetFromOption splits its text and goes through Set, so the same checks apply.
 */
#include "services/failures.h"

#include "engine/base/error.h"
#include "engine/base/format.h"

namespace services {
namespace {

constexpr double LongestStallSeconds = 600;

}  // namespace

Failure Failure::Parse(std::string_view text) {
    if (text == "empty") {
        return {.kind = Kind::Empty};
    }
    if (text == "close") {
        return {.kind = Kind::Close};
    }
    if (text.starts_with("body:")) {
        return {.kind = Kind::Body, .body = std::string(text.substr(5))};
    }
    if (text.starts_with("stall:")) {
        const std::optional<double> seconds = engine::TryParseDouble(text.substr(6));
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!seconds || !(*seconds >= 0 && *seconds <= LongestStallSeconds)) {
            throw engine::Error("A stall takes 0 to {} seconds, not \"{}\"", LongestStallSeconds, text.substr(6));
        }
        return {.kind = Kind::Stall, .seconds = *seconds};
    }
    // A number outside the range, such as 99 or 600, falls through to the error below.
    if (const std::optional<int> status = engine::TryParseInt(text); status && *status >= 100 && *status <= 599) {
        return {.kind = Kind::Status, .status = *status};
    }
    throw engine::Error("Unknown failure \"{}\": expected a status, empty, body:TEXT, stall:SECONDS or close", text);
}

void Failures::Know(const std::string& route) {
    const std::scoped_lock lock(_lock);
    _known.insert(route);
}

void Failures::Set(const std::string& route, std::string_view mode) {
    if (route.empty()) {
        throw engine::Error("A failure needs the name of a route");
    }
    // Parsed before the lock is taken: a malformed mode throws with the route's present failure
    // untouched.
    std::optional<Failure> failure;
    if (!mode.empty()) {
        failure = Failure::Parse(mode);
    }
    const std::scoped_lock lock(_lock);
    if (!_known.contains(route)) {
        throw engine::Error("No route is named \"{}\"", route);
    }
    if (failure) {
        _failures[route] = std::move(*failure);
    } else {
        _failures.erase(route);
    }
}

void Failures::SetFromOption(std::string_view option) {
    // Splits at the first equals sign, so "config=body:a=b" gives the mode "body:a=b", and
    // "config=" clears the route.
    const size_t equals = option.find('=');
    if (equals == option.npos) {
        throw engine::Error("Expected ROUTE=MODE, not \"{}\"", option);
    }
    Set(std::string(option.substr(0, equals)), option.substr(equals + 1));
}

std::optional<Failure> Failures::Find(const std::string& route) const {
    const std::scoped_lock lock(_lock);
    const auto found = _failures.find(route);
    // Returns a copy, which stays valid after the lock is released even if the entry is replaced
    // or erased.
    return found == _failures.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace services
