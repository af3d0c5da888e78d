/*
 * Reads a token out of a service's answer, keeps it in the key store as three entries, and judges
 * its age by the device's local clock. A token without a usable expiration comes out expired, so
 * callers need only test its validity.
 */
#include "game/services/oauth/auth1_token.h"

#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/platform/key_store.h"
#include "engine/scene/time.h"

namespace quorrel {
namespace {

constexpr const char* NeverStored = "2008-06-15T21:15:07.0000000";

std::string Field(const std::string& text, std::string_view pattern) {
    const auto match = engine::Regex(pattern).Match(text);
    return match ? match->groups[1] : "";
}

}  // namespace

bool Auth1Token::IsExpired() const {
    return expiration < engine::Time::LocalNow();
}

Auth1Token Auth1Token::Expired() {
    return {.expiration = engine::Time::LocalNow().AddSeconds(-1)};
}

Auth1Token Auth1Token::FromResponse(const std::string& text) {
    const std::optional<double> seconds = engine::TryParseDouble(Field(text, "oauth_token_duration=([^&]+)"));
    // The "=" in the pattern keeps it from matching "oauth_token_secret=". A duration of 3600
    // expires in an hour; a missing or unreadable one counts as -1, a second ago.
    return {.key = Field(text, "oauth_token=([^&]+)"),
            .secret = Field(text, "oauth_token_secret=([^&]+)"),
            .expiration = engine::Time::LocalNow().AddSeconds(seconds.value_or(-1))};
}

Auth1Token Auth1Token::Restore(const std::string& identifier) {
    const std::string expiration = engine::KeyStore::Get(identifier + "Expiration", NeverStored);
    // Must read the same "O" round-trip format that Store writes. Text that does not parse becomes
    // the earliest date, hence an expired token.
    return {.key = engine::KeyStore::Get(identifier + "Key"),
            .secret = engine::KeyStore::Get(identifier + "Secret"),
            .expiration = engine::TryParseRoundTripDateTime(expiration).value_or(engine::DateTime::MinValue())};
}

void Auth1Token::Store(const std::string& identifier) const {
    engine::KeyStore::Set(identifier + "Key", key);
    engine::KeyStore::Set(identifier + "Secret", secret);
    engine::KeyStore::Set(identifier + "Expiration", engine::ToText(expiration, "O"));
}

}  // namespace quorrel
