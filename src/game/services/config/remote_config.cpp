/*
 * Downloads one JSON document, keeps its text in the stored settings and serves its sections to
 * the game. Data() yields the debug document or the stored copy, Document() parses that on first
 * need, and _objectCache holds the records that Get has bound. SetData replaces the text and drops
 * the parsed document and the records, so readers see new values only when they ask again. One
 * download runs at a time and ends in OnDownloaded, which stores a changed text, hands it to Java
 * and then raises Changed.
 */
#include "game/services/config/remote_config.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "game/core/edition.h"
#include "game/core/per_run.h"
#include "game/persistence/settings_file.h"
#include "game/qa/automation.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/config/module_data.h"
#include "game/services/device/build_info.h"
#include "game/services/device/region.h"
#include "game/services/monitoring/monitor.h"
#include "game/services/security/secure_networking.h"
#include "game/services/service_settings.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Ovix::Modules {
namespace {

using RemoteConfigModule::RemoteConfigData;

constexpr const char* PrefsKeyCacheData = "RemoteConfig.CacheData";
constexpr const char* JavaClassName = "com.ovix.libs.remoteconfig.ludra.RemoteConfigWrapper";
constexpr double ExpireTimeSeconds = 660;
constexpr int NotModified = 304;

const engine::Registered<RemoteConfig> registered;
const engine::AfterFirstScene initialize([] { RemoteConfig::Initialize(); }, 80);
const Monitor monitor("RemoteConfig");

/// What outlasts the module's object.
struct ClassWide {
    engine::Event<> changed;
    engine::Ref<engine::TextAsset> debugConfigUsed;
    size_t usedDebugConfigIndex = 0;
};

ClassWide& Shared() {
    return PerRun<ClassWide>();
}

void DownloadSecurely(const SecureNetworking::Endpoint& endpoint, RemoteConfig::DownloadCompletion complete,
                      const engine::NameValues& query) {
    const auto onResponse = [complete = std::move(complete)](const auto& response) {
        if (!response) {
            complete(false, "");
        } else if (response->StatusCode() == NotModified) {
            // A 304 carries no body, so it is reported as a success without text, which
            // OnDownloaded takes to mean that the stored document still holds.
            complete(true, std::nullopt);
        } else {
            complete(response->IsSuccess(), response->DataAsText());
        }
    };
    SecureNetworking::Get(endpoint, onResponse, query);
}

}  // namespace

void RemoteConfig::Initialize(HTTPClientGet clientGet) {
    if (clientGet) {
        Reset();
        // OnCreate sets DownloadSecurely, so the given function has to be assigned once the new
        // module exists.
        Instance()->_httpClientGet = std::move(clientGet);
    }
    Create();
}

engine::Event<>& RemoteConfig::Changed() {
    // The event belongs to the shared state and not to the module, so subscribers stay connected
    // when Initialize replaces the module.
    return Shared().changed;
}

void RemoteConfig::OnCreate() {
    Managed::OnCreate();
    _httpClientGet = DownloadSecurely;
    try {
        const engine::JavaObject library = engine::Java::Class(JavaClassName);
        library.Call("Init", {engine::Java::Activity()});
        // Assigned only after "Init" has succeeded, so SendDataToJava can take a set object to
        // mean a library that is ready.
        _androidRemoteConfig = library;
    } catch (const engine::Error&) {
        // The game does not need the Java library.
    }
}

void RemoteConfig::OnStart() {
    Download();
    // Java gets the stored copy here because a failed or unchanged download sends it nothing
    // later.
    if (!Data().empty()) {
        SendDataToJava();
    }
}

void RemoteConfig::OnPause(bool paused) {
    // The age counts from the start of the last attempt, even a failed one. If that began at 100
    // s, a return at 700 s does nothing (600), while one at 800 s downloads again (700).
    if (!paused && engine::Time::Real() - _downloadTime > ExpireTimeSeconds) {
        Download();
    }
}

const std::string& RemoteConfig::Data() {
    if (const auto& debugConfig = Shared().debugConfigUsed) {
        return debugConfig->Bytes();
    }
    // Empty also stands for "not read yet", so while nothing is stored, each call asks the
    // settings again.
    if (_dataCached.empty()) {
        _dataCached = engine::Settings().GetString(PrefsKeyCacheData);
    }
    return _dataCached;
}

void RemoteConfig::SetData(std::string text) {
    engine::Settings().SetString(PrefsKeyCacheData, text);
    SaveStoredSettings();
    // The move must follow the write to the settings, which still needs the text. The cache is
    // cleared last; records already handed out live on with their old values, as their readers
    // share ownership.
    _dataCached = std::move(text);
    ClearCache();
}

const engine::Json& RemoteConfig::Document() {
    if (!_document) {
        // If parsing throws, _document stays empty and the next call tries again.
        _document = engine::Json::Parse(Data());
    }
    return *_document;
}

void RemoteConfig::ClearCache() {
    _document.reset();
    _objectCache.clear();
}

std::any* RemoteConfig::CacheSlot(std::string_view rootElement) {
    const engine::Ref<RemoteConfig> self = Instance();
    if (!self) {
        return nullptr;
    }
    if (const auto known = self->_objectCache.find(rootElement); known != self->_objectCache.end()) {
        return &known->second;
    }
    // A new slot holds an empty std::any, which Get sees as "not bound yet" and then fills. Adding
    // other keys does not move a std::map's elements, so the pointer stays good until ClearCache.
    return self->Data().empty() ? nullptr : &self->_objectCache[std::string(rootElement)];
}

bool RemoteConfig::Bind(std::string_view rootElement, const std::function<void(const engine::Json&)>& bind) {
    const engine::Ref<RemoteConfig> self = Instance();
    if (!self || self->Data().empty()) {
        return false;
    }
    try {
        // The try covers both the parsing of the whole document and the caller's binding, so
        // either failure is logged and ends as false. A null section also gives false, but without
        // a log entry and without calling bind.
        const engine::Json& section = self->Document()[rootElement];
        if (!section.IsNull()) {
            bind(section);
        }
        return !section.IsNull();
    } catch (const engine::Error&) {
        monitor.LogEvent("failToDeserializeResponse", engine::NameValues{{"response", self->Data()}});
        return false;
    }
}

const engine::Json& RemoteConfig::Section(std::string_view rootElement) {
    static const engine::Json none;
    const engine::Json* found = &none;
    // The pointer may outlive the callback because the section lies inside _document, and the
    // fallback is static, so the returned reference is never to a temporary.
    Bind(rootElement, [&](const engine::Json& section) { found = &section; });
    return *found;
}

void RemoteConfig::ForceUpdate() {
    engine::Log::Info("RemoteConfig: forcing update!");
    const engine::Ref<RemoteConfig> self = Instance();
    // With a download in flight, the call to Download below returns at once. This flag then makes
    // OnDownloaded drop the answer to the old request and start a fresh one.
    self->_downloadAgain = self->_downloading;
    self->SetData("");
    self->Download();
}

void RemoteConfig::AddCustomParameters(CustomParameters customParameters) {
    auto& list = Instance()->_customParametersList;
    // Pointers are compared, not contents, so two separate collections with equal pairs are both
    // kept.
    if (customParameters && !customParameters->empty() && std::ranges::count(list, customParameters) == 0) {
        list.push_back(std::move(customParameters));
    }
}

void RemoteConfig::Download() {
    if (_downloading) {
        return;
    }
    // Set before the request is made, so that a client which answers within the call finds the
    // flag already up and OnDownloaded can lower it.
    _downloading = true;
    _downloadTime = engine::Time::Real();
    const auto complete = [self = engine::Ref<RemoteConfig>(this), began = AppDateTime::UtcNow()](
                              bool success, const std::optional<std::string>& response) {
        // The outcome is logged even if the module is gone by now. The duration is measured after
        // OnDownloaded, so it includes the handling of the answer.
        if (self) {
            self->OnDownloaded(success, response);
        }
        engine::NameValues facts = {{"success", engine::ToText(success)}};
        if (!success) {
            facts.emplace_back("response", response.value_or(""));
        }
        facts.emplace_back("duration", MillisecondsSince(began));
        monitor.LogEvent("download", facts);
    };
    const ServiceSettings& settings = ServiceSettings::Current();
    try {
        _httpClientGet(
            {settings.configurationUrl, "/config", settings.configurationUser, settings.configurationPassword},
            complete, Query());
    } catch (const std::exception&) {
        // Without this, a request that failed to start would block every later Download.
        _downloading = false;
        throw;
    }
}

engine::NameValues RemoteConfig::Query() const {
    engine::NameValues query = {{"region", Region::Id()},
                                {"language", Region::Locale()},
                                {"os_v", DeviceInfo::SystemVersion()},
                                {"device_type", DeviceInfo::Model()},
                                {"adid", Analytics::AdId()},
                                {"activation_date", Analytics::ActivationDate()},
                                {"fiu", Analytics::FirstInstallId()},
                                {"fresh_install", engine::ToText(Analytics::IsFirstSession())},
                                {"platform", "android"},
                                {"build_n", Core::BuildInfo::BuildNumber()},
                                {"lib_v", ApiVersion},
                                {"game_v", Core::BuildInfo::AppVersion()},
                                {"bundle_id", Edition::Current().packageId}};
    // Custom pairs go after the built-in ones with no check for equal names, so a custom "region"
    // would be a second entry. The collections are read anew for each download, which is how later
    // changes by their owners get through.
    for (const CustomParameters& custom : _customParametersList) {
        query.insert(query.end(), custom->begin(), custom->end());
    }
    return query;
}

void RemoteConfig::OnDownloaded(bool success, const std::optional<std::string>& response) {
    // Lowered first, since Download would otherwise refuse the repeat below. The exchange clears
    // the request for a repeat, so one ForceUpdate leads to one more download.
    _downloading = false;
    if (std::exchange(_downloadAgain, false)) {
        Download();
    } else if (success && response && *response != Data()) {
        SetData(*response);
        engine::Log::Guard([this] { SendDataToJava(); });
        Changed()();
    }
}

void RemoteConfig::SendDataToJava() {
    if (_androidRemoteConfig) {
        _androidRemoteConfig.Call("SetData", {Data()});
    }
}

void RemoteConfig::SetUsedDebugConfig(std::string_view configName) {
    for (const auto& config : RemoteConfigData::Data()->debugConfigs) {
        if (config->Name() == configName) {
            Shared().debugConfigUsed = config;
            Instance()->ClearCache();
            engine::Log::Info("RemoteConfig: Using debug remote config {} with value: {}", configName, config->Bytes());
            return;
        }
    }
    engine::Log::Warning("RemoteConfig: No remote config {} found! ", configName);
}

void RemoteConfig::RevertDebugConfig() {
    Shared().debugConfigUsed = nullptr;
    Instance()->_document.reset();
}

void RemoteConfig::RemoteConfigIncrementDebugConfig() {
    const engine::Ref<RemoteConfigData> data = RemoteConfigData::Data();
    if (!data->debugConfigs.empty()) {
        size_t& index = Shared().usedDebugConfigIndex;
        // The index advances before it is used: with three documents the first press picks number
        // 1, then 2, then 0. The choice is then made by name, so of two documents with the same
        // name the earlier is used.
        index = (index + 1) % data->debugConfigs.size();
        SetUsedDebugConfig(data->debugConfigs[index]->Name());
    }
}

void RemoteConfig::TriggerChange() {
    // Choosing a debug document raises nothing, so this is how a tester makes subscribers read it.
    Changed()();
}

void RemoteConfig::PrintConfig() {
    engine::Log::Info("Remote Config: content = {}", Instance()->Data());
}

void RemoteConfig::RegisterDebugMenu() {
    DebugMenu::RegisterDebugButton("Remote Config",
                                   {{"Cycle it", RemoteConfigIncrementDebugConfig},
                                    {"Reset", RevertDebugConfig},
                                    {"Trigger Change", TriggerChange},
                                    {"Print Config", PrintConfig}},
                                   2);
}

}  // namespace quorrel::Ovix::Modules
