/*
 * Reads the "BuildInfo" resource when the module is created, swaps the stored build number of the
 * previous run for the current one, and shows the version label. The Keys table drives both Parse
 * and ToString, so an entry added there is read and written alike. AppVersion and BuildNumber fall
 * back to an empty record while there is no data.
 */
#include "game/services/device/build_info.h"

#include <array>
#include <variant>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/persistence/settings_file.h"
#include "widgets/label.h"

namespace quorrel::Ovix::Core {
namespace {

constexpr const char* FirstLine = "[BuildInfo]";
constexpr const char* LastRunKey = "LastRunBuildNumber";
constexpr const char* BuildNumberWithoutLabel = "0";

const engine::Registered<BuildInfo> registered;

// The type of the member pointer selects the Assign overload, so a field of another type needs
// both a new alternative here and its own Assign.
struct Key {
    std::string_view name;
    std::variant<std::string BuildInfoData::*, bool BuildInfoData::*> member;
};

constexpr auto Keys = std::to_array<Key>({{"AppVersion", &BuildInfoData::appVersion},
                                          {"BuildNumber", &BuildInfoData::buildNumber},
                                          {"BuildDate", &BuildInfoData::buildDate},
                                          {"IsRetail", &BuildInfoData::isRetail},
                                          {"IsLudraDevelopment", &BuildInfoData::isLudraDevelopment},
                                          {"CompanyName", &BuildInfoData::companyName},
                                          {"ProductName", &BuildInfoData::productName},
                                          {"iPhoneBundleIdentifier", &BuildInfoData::iPhoneBundleIdentifier}});

void Assign(std::string& field, const std::string& text) {
    field = text;
}

void Assign(bool& field, const std::string& text) {
    const std::optional<bool> flag = engine::TryParseBool(text);
    if (!flag) {
        throw engine::Error("BuildInfo: \"{}\" is neither True nor False", text);
    }
    field = *flag;
}

}  // namespace

BuildInfoData BuildInfoData::Parse(std::string_view text) {
    // Windows line ends are turned into plain ones first; otherwise a "\r" would stay on the first
    // line and the comparison below would fail.
    const std::vector<std::string> lines = engine::Split(engine::Replace(text, "\r\n", "\n"), "\n");
    if (lines.empty() || lines.front() != FirstLine) {
        throw engine::Error("Not a BuildInfo");
    }
    BuildInfoData data;
    for (const std::string& line : lines) {
        const size_t colon = line.find(':');
        const auto key = std::ranges::find(Keys, line.substr(0, colon), &Key::name);
        // The split is at the first colon, so "BuildDate: 10:30" gives "10:30". The value is
        // trimmed but the key is not, so a key with a space before it is ignored. A line without a
        // colon, such as the first, is skipped, and a repeated key keeps its last value.
        if (colon != line.npos && key != Keys.end()) {
            std::visit([&](auto member) { Assign(data.*member, engine::Trim(line.substr(colon + 1))); }, key->member);
        }
    }
    return data;
}

std::string BuildInfoData::ToString() const {
    std::string text = FirstLine;
    for (const Key& key : Keys) {
        text +=
            std::visit([&](auto member) { return engine::Format("\n{0}: {1}", key.name, this->*member); }, key.member);
    }
    return text;
}

std::optional<BuildInfoData> BuildInfo::Data() {
    const engine::Ref<BuildInfo> self = Instance();
    return self ? self->_data : std::nullopt;
}

std::string BuildInfo::AppVersion() {
    return Data().value_or(BuildInfoData()).appVersion;
}

std::string BuildInfo::BuildNumber() {
    return Data().value_or(BuildInfoData()).buildNumber;
}

std::string BuildInfo::LastRunBuildNumber() {
    return Instance()->_lastRunBuildNumber;
}

bool BuildInfo::HasBuildNumberChanged() {
    // Without a resource the answer is false. An empty last number counts as a change from, say,
    // "120".
    return Data() && BuildNumber() != LastRunBuildNumber();
}

void BuildInfo::OnCreate() {
    Managed::OnCreate();
    const auto resource = engine::Assets::TryLoad<engine::TextAsset>("BuildInfo");
    if (!resource) {
        return;
    }
    // If this throws, _data stays empty and the stored number of the last run is left as it was.
    _data = BuildInfoData::Parse(resource->Bytes());
    engine::Log::Info("{}", _data->ToString());
    // Must be read before the current number overwrites it below, or HasBuildNumberChanged could
    // never be true. With "41" stored and build "42" running, the member keeps "41" for this run
    // and the next run reads "42".
    _lastRunBuildNumber = engine::Settings().GetString(LastRunKey);
    engine::Log::Info("Last run build number: {}", engine::OrNone(_lastRunBuildNumber));
    engine::Settings().SetString(LastRunKey, _data->buildNumber);
    SaveStoredSettings();
    if (_data->buildNumber != BuildNumberWithoutLabel) {
        ShowVersionLabel();
    }
}

void BuildInfo::ShowVersionLabel() {
    // Version "1.4" with build "120" gives "v1.4 (120)". A resource without a build number gives
    // plain "v1.4", since an empty number is not "0" and still shows the label.
    const std::string text =
        "v" + _data->appVersion + (_data->buildNumber.empty() ? "" : " (" + _data->buildNumber + ")");
    const auto overlay = engine::Instantiate(engine::Assets::LoadTemplate("VersionLabel"), {.parent = &Owner()});
    for (const auto& label : overlay->GetAllInChildren<widgets::Label>()) {
        label->SetText(text);
    }
}

}  // namespace quorrel::Ovix::Core
