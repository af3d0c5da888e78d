#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/base/json.h"

namespace quorrel {

/// Describes one copy of the player's progress. Versions, not dates, order the copies.
struct CloudSaveProfileMetadata {
    int level = 0;
    std::string head;  ///< the id of the device that wrote the copy
    int version = 0;
    std::string appVersion = "0.0";
    std::string profileId;

    static CloudSaveProfileMetadata ForDevice(std::string deviceId) { return {.head = std::move(deviceId)}; }
    static CloudSaveProfileMetadata Empty() { return ForDevice("no_device_assigned"); }
    /// Absent members keep their defaults, and the profile id is then the player's. None for what is not an object,
    /// or has a level or version that is no number.
    static std::optional<CloudSaveProfileMetadata> FromDictionary(const engine::Json& dictionary);

    engine::Json ToDictionary() const;
    bool Invalid() const { return level == 0 || appVersion == "0.0" || profileId.empty(); }
    std::string ToString() const;
    std::string LevelString() const { return "Level " + std::to_string(level); }
};

/// How this device's progress stands to the cloud's.
struct CloudSaveFetchResult {
    enum class CloudSaveFetchResultType { Ahead = 0, UpToDate = 1, CanFastForward = 2, Conflict = 3, Offline = 4 };

    CloudSaveFetchResultType type = CloudSaveFetchResultType::Offline;
    /// Set when the cloud is newer: for `CanFastForward` and `Conflict`.
    std::optional<CloudSaveProfileMetadata> serverMetadata;
    bool isAppUpToDate = false;
};

/// Which of a platform account's devices have its newest progress.
class CloudSaveDevices {
public:
    using Ids = std::set<std::string>;

    /// Takes "up_to_date" and "behind" where they are lists of strings.
    explicit CloudSaveDevices(const engine::Json& metadata);
    static CloudSaveDevices Empty(const std::string& currentDevice);

    /// Puts the devices that were up to date behind this one.
    void MakeAhead(const std::string& device);
    engine::Json CreateMetadata() const;
    bool IsUpToDate(const std::string& device) const { return _upToDate.contains(device); }
    /// Whether the metadata named the device.
    bool IsRegistered(const std::string& device) const { return _allDevices.contains(device); }

private:
    Ids _behind;
    Ids _upToDate;
    Ids _allDevices;
};

}  // namespace quorrel
