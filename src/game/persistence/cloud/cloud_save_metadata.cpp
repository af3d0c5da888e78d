/*
 * Converts the metadata of a saved copy to and from JSON, and keeps track of which devices hold an
 * account's newest progress. Reading is strict about structure but lenient about absent members,
 * so callers get either a usable value or none. The device sets follow a read, change, write
 * cycle: they are built from JSON, `MakeAhead` moves one device to the front, and `CreateMetadata`
 * writes the result back.
 */
#include "game/persistence/cloud/cloud_save_metadata.h"

#include <algorithm>

#include "engine/base/error.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"

namespace quorrel {
namespace {

using engine::Json;

// Takes all or nothing: one element that is not a string discards the list, so ["a", 3] gives an
// empty set rather than {"a"}. Duplicate ids collapse.
CloudSaveDevices::Ids ReadIds(const Json& list) {
    CloudSaveDevices::Ids ids;
    if (list.IsArray() && std::ranges::all_of(list.AsArray(), &Json::IsString)) {
        for (const Json& id : list.AsArray()) {
            ids.insert(id.AsString());
        }
    }
    return ids;
}

}  // namespace

std::optional<CloudSaveProfileMetadata> CloudSaveProfileMetadata::FromDictionary(const Json& dictionary) {
    if (!dictionary.IsObject()) {
        return std::nullopt;
    }
    // Goes through `PlainText`, so each of these members ends up as a string in the struct.
    const auto text = [&](std::string_view key, const std::string& fallback) {
        return VantorUtils::PlainText(VantorUtils::Fetch(dictionary, key, fallback));
    };
    try {
        // With {"level": 7, "version": 3} the head is empty and the app version "0.0", so the
        // result exists but `Invalid()` is true for it.
        return CloudSaveProfileMetadata{.level = VantorUtils::FetchInt(dictionary, "level"),
                                        .head = text("head", ""),
                                        .version = VantorUtils::FetchInt(dictionary, "version"),
                                        .appVersion = text("app_version", "0.0"),
                                        .profileId = text("profile_id", App::UserId())};
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

// These keys must match those that `FromDictionary` reads, since a renamed one would silently fall
// back to its default there.
Json CloudSaveProfileMetadata::ToDictionary() const {
    return Json::Object{
        {"level", level}, {"head", head}, {"version", version}, {"app_version", appVersion}, {"profile_id", profileId}};
}

std::string CloudSaveProfileMetadata::ToString() const {
    return fmt::format("[CloudSaveProfileMetadata: Head={0}, Version={1}]", head, version);
}

// `_allDevices` starts as a copy of `_upToDate`, which relies on being declared before it in the
// class; the body then adds those behind to complete the union.
CloudSaveDevices::CloudSaveDevices(const Json& metadata)
    : _behind(ReadIds(metadata["behind"])), _upToDate(ReadIds(metadata["up_to_date"])), _allDevices(_upToDate) {
    _allDevices.insert(_behind.begin(), _behind.end());
}

CloudSaveDevices CloudSaveDevices::Empty(const std::string& currentDevice) {
    CloudSaveDevices devices(nullptr);
    devices._upToDate = {currentDevice};
    return devices;
}

// The former up-to-date set replaces `_behind` instead of joining it: with A up to date and C
// behind, `MakeAhead("B")` leaves B up to date and only A behind.
void CloudSaveDevices::MakeAhead(const std::string& device) {
    _behind = std::exchange(_upToDate, {device});
    // A device that was already up to date has just moved to `_behind` with the others, and must
    // not stand in both sets.
    _behind.erase(device);
}

Json CloudSaveDevices::CreateMetadata() const {
    Json metadata;
    // An empty "behind" is left out, which the constructor reads back as an empty set.
    // "up_to_date" is written in either case.
    if (!_behind.empty()) {
        metadata.Set("behind", Json::Array(_behind.begin(), _behind.end()));
    }
    metadata.Set("up_to_date", Json::Array(_upToDate.begin(), _upToDate.end()));
    return metadata;
}

}  // namespace quorrel
