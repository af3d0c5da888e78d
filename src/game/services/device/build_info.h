#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/singleton.h"

namespace quorrel::Ovix::Core {

/// What the resource "BuildInfo" says: the line "[BuildInfo]", and then lines of a key, a colon and a value.
struct BuildInfoData {
    std::string appVersion;
    std::string buildNumber;
    std::string buildDate;
    bool isRetail = false;
    bool isLudraDevelopment = false;
    std::string companyName;
    std::string productName;
    std::string iPhoneBundleIdentifier;

    /// Unknown keys are ignored. Another first line, or a flag that is neither "True" nor "False", throws.
    static BuildInfoData Parse(std::string_view text);
    std::string ToString() const;
};

/// The running build, and the one that ran before it. Unless the build number is "0", it shows the version in the
/// corner of the screen. Without a sound resource, its texts are empty.
class BuildInfo : public AutoCreateManager<BuildInfo> {
public:
    static std::optional<BuildInfoData> Data();
    static std::string AppVersion();
    static std::string BuildNumber();
    static std::string LastRunBuildNumber();
    static bool HasBuildNumberChanged();

private:
    void OnCreate() override;
    void ShowVersionLabel();

    std::optional<BuildInfoData> _data;
    std::string _lastRunBuildNumber;
};

}  // namespace quorrel::Ovix::Core
