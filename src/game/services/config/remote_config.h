// Include this from source files only: reading a section needs the engine's type machinery.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/url.h"
#include "engine/platform/java_object.h"
#include "engine/scene/type.h"
#include "game/core/singleton.h"

namespace quorrel::Ovix::Modules {

namespace SecureNetworking {
struct Endpoint;
}

/// The one JSON document that tunes the game. It is downloaded at the start and after a long time in the background,
/// and the last good copy is kept in the stored settings. Nothing ever waits for it. Main thread only.
///
///     const bool on = RemoteConfig::Get<Config>("DailyBonus")->enabled;
class RemoteConfig : public AutoCreateManager<RemoteConfig> {
public:
    static constexpr const char* ApiVersion = "2.1.0";

    /// Extra parameters of the download. They are shared, so their owner may change them later.
    using CustomParameters = std::shared_ptr<const engine::NameValues>;
    /// Gets whether the download succeeded, and its text: none for "not modified".
    using DownloadCompletion = std::function<void(bool success, const std::optional<std::string>& response)>;
    using HTTPClientGet =
        std::function<void(const SecureNetworking::Endpoint&, DownloadCompletion, const engine::NameValues& query)>;

    /// Makes the module. Given a download function, makes a new module that uses it.
    static void Initialize(HTTPClientGet clientGet = {});

    /// Raised after a new document has been stored.
    static engine::Event<>& Changed();

    /// The section under a root key, bound to a record with a `Describe`; members that it does not name keep the
    /// record's own defaults. Never none: for a section that is absent or does not fit, it is `defaultValue`, or a new
    /// record. All readers of a key share one record until the document changes.
    template <class T>
    static std::shared_ptr<T> Get(std::string_view rootElement, std::shared_ptr<T> defaultValue = nullptr) {
        std::any* cached = CacheSlot(rootElement);
        if (const auto* record = std::any_cast<std::shared_ptr<T>>(cached)) {
            return *record;
        }
        auto record = std::make_shared<T>();
        if (!cached || !Bind(rootElement, [&](const engine::Json& section) { engine::FromJson(section, *record); })) {
            record = defaultValue ? std::move(defaultValue) : std::make_shared<T>();
        }
        if (cached) {
            *cached = record;
        }
        return record;
    }

    /// The section as it stands, or null. Valid until the document changes.
    static const engine::Json& Section(std::string_view rootElement);

    /// Forgets the document and downloads again.
    static void ForceUpdate();
    /// Adds them to every later download. None, an empty collection and one already added are ignored.
    static void AddCustomParameters(CustomParameters customParameters);

    /// Makes the debug document of that name stand in for the downloaded one. Raises nothing.
    static void SetUsedDebugConfig(std::string_view configName);
    static void RevertDebugConfig();
    static void RemoteConfigIncrementDebugConfig();
    static void TriggerChange();
    static void PrintConfig();
    static void RegisterDebugMenu();
    static void InitDebugModule() { RegisterDebugMenu(); }

private:
    /// Where the key's record is kept; none while there is no document.
    static std::any* CacheSlot(std::string_view rootElement);
    /// Whether the section is there and `bind` took it.
    static bool Bind(std::string_view rootElement, const std::function<void(const engine::Json&)>& bind);

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;

    const std::string& Data();
    void SetData(std::string text);
    /// Throws if the text is not JSON.
    const engine::Json& Document();
    void ClearCache();

    void Download();
    engine::NameValues Query() const;
    void OnDownloaded(bool success, const std::optional<std::string>& response);
    void SendDataToJava();

    bool _downloading = false;
    bool _downloadAgain = false;
    double _downloadTime = 0;  // real seconds
    std::vector<CustomParameters> _customParametersList;
    std::string _dataCached;
    std::optional<engine::Json> _document;
    std::map<std::string, std::any, std::less<>> _objectCache;
    HTTPClientGet _httpClientGet;
    engine::JavaObject _androidRemoteConfig;
};

}  // namespace quorrel::Ovix::Modules
