#pragma once

#include <string>

#include "engine/base/date_time.h"

namespace quorrel {

/// An OAuth 1.0 token. A new one is empty and expired.
struct Auth1Token {
    std::string key;
    std::string secret;
    engine::DateTime expiration;  ///< local time

    bool IsValid() const { return !IsExpired(); }
    bool IsExpired() const;

    static Auth1Token Expired();
    /// Reads a token service's answer. What is missing stays empty, and a missing duration makes it expired.
    static Auth1Token FromResponse(const std::string& text);

    /// From and to the device's key store.
    static Auth1Token Restore(const std::string& identifier);
    void Store(const std::string& identifier) const;
};

}  // namespace quorrel
