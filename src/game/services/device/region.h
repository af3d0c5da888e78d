#pragma once

#include <string>

#include "game/core/singleton.h"

namespace quorrel::Ovix {

/// The device's region. This edition has no source for it, so it keeps the built-in values.
class Region : public AutoCreateSingleton<Region> {
public:
    /// The country.
    static std::string Id() { return Instance()->_id; }
    /// The language.
    static std::string Locale() { return Instance()->_locale; }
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
