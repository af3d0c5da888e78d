#pragma once

#include <string>
#include <string_view>

#include "game/core/singleton.h"

namespace quorrel::Ovix {

/// The device's region. This edition has no source for the country and the time zone, so they keep the built-in
/// values, fixed when it is made: "US" and "-0500". `Id` is the country because that is how every reader takes it:
/// the arena compares it, in capitals, with the player's flag code, events with their banned countries, and the
/// location guess puts it first among the countries. The language is the one the game speaks when the region is made,
/// "zh" or "en" (the built-in value, for any other), so that the services answer in it.
class Region : public AutoCreateSingleton<Region> {
public:
    /// The country, as a code in capitals.
    static std::string Id() { return Instance()->_id; }
    /// The language, as a code of two letters.
    static std::string Locale() { return Instance()->_locale; }
    /// The code of one of the game's languages.
    static std::string LocaleOf(std::string_view language);
    /// Hours and minutes from UTC, signed.
    static std::string TimeZone() { return Instance()->_timeZone; }

private:
    static const std::string& GameLanguage();

    std::string _timeZone = "-0500";
    std::string _id = "US";
    std::string _locale = LocaleOf(GameLanguage());
};

namespace DeviceInfo {

const std::string& Model();
const std::string& SystemVersion();

}  // namespace DeviceInfo
}  // namespace quorrel::Ovix
