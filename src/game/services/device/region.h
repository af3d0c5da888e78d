#pragma once

#include <string>

#include "game/core/singleton.h"

namespace quorrel::Ovix {

/// The device's region. This edition has no source for it, so it keeps the built-in values, fixed when it is made:
/// the country "US", the language "en" and the time zone "-0500". `Id` is the country because that is how every reader
/// takes it: the arena compares it, in capitals, with the player's flag code, events with their banned countries, and
/// the location guess puts it first among the countries.
class Region : public AutoCreateSingleton<Region> {
public:
    /// The country, as a code in capitals.
    static std::string Id() { return Instance()->_id; }
    /// The language.
    static std::string Locale() { return Instance()->_locale; }
    /// Hours and minutes from UTC, signed.
    static std::string TimeZone() { return Instance()->_timeZone; }

private:
    std::string _timeZone = "-0500";
    std::string _id = "US";
    std::string _locale = "en";
};

namespace DeviceInfo {

const std::string& Model();
const std::string& SystemVersion();

}  // namespace DeviceInfo
}  // namespace quorrel::Ovix
