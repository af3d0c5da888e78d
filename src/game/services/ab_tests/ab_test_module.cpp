/*
 * Merges the tests that the configuration lists into a stored list, records the player's groups
 * and reports the versions back as targeting parameters. Initialize installs the three providers
 * in a per-run Module and sends targeting from the stored list. Each configuration update then
 * loads that list, merges, records, saves and sends again. The Module keeps no tests of its own
 * between updates, so the serializer holds the lasting copy.
 */
#include "game/services/ab_tests/ab_test_module.h"

#include <algorithm>

#include "engine/base/encoding.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "game/core/per_run.h"
#include "game/persistence/settings_file.h"
#include "game/services/ab_tests/known_tests_format.h"
#include "game/services/config/remote_config.h"

namespace quorrel::Ovix::Modules::ABTest {
namespace {

using engine::Settings;

const engine::AfterFirstScene initialize([] { Initialize(); }, 20);

class DefaultConfig final : public IConfig {
    Config Get() override { return *RemoteConfig::Get<Config>("OvixABTests"); }
    engine::Event<>& Update() override { return RemoteConfig::Changed(); }

    void AddCustomParameters(const std::shared_ptr<const engine::NameValues>& parameters, bool force) override {
        RemoteConfig::AddCustomParameters(parameters);
        if (force) {
            RemoteConfig::ForceUpdate();
        }
    }
};

class DefaultSerializer final : public ITestSerializer {
    static constexpr const char* Key = "ABTest.KnowTests";

    void Save(const std::vector<Test>& tests) override {
        // The stream is binary and the setting is text, hence Base64.
        Settings().SetString(Key, engine::ToBase64(WriteKnownTests(tests)));
        SaveStoredSettings();
    }

    std::vector<Test> Load() override {
        const std::string text = Settings().GetString(Key);
        try {
            // Text that is not Base64 turns into empty bytes, which the reader rejects, so it ends
            // in the same warning as a damaged stream. A setting with no text gives an empty list
            // without a warning.
            return text.empty() ? std::vector<Test>() : ReadKnownTests(engine::FromBase64(text).value_or(""));
        } catch (const engine::Error& error) {
            engine::Log::Warning("ABTest: {}", error.what());
            return {};
        }
    }

    void Clear() override { Settings().DeleteKey(Key); }
};

class DefaultLogger final : public IAnalyticsLogger {
    void LogEvent(const std::string& eventName, const engine::NameValues& entries) override {
        // The values are part of the key, so a new version or group of the same test is recorded
        // anew. Test "shop", version 2, group "B" gives "ABTestLogEventABTestAttributionshop2B".
        std::string key = "ABTestLogEvent" + eventName;
        for (const auto& [name, value] : entries) {
            key += value;
        }
        if (!Settings().HasKey(key)) {
            Settings().SetInt(key, 1);
        }
    }
};

struct Module : engine::Tracked {
    void OnConfigUpdated() {
        const Config section = config->Get();
        // A section without a list leaves the stored tests and the targeting as they are. A list
        // that is present but empty still goes through all the steps below.
        if (!section.tests) {
            return;
        }
        std::vector<Test> known = testSerializer->Load();
        const bool burned = Merge(*section.tests, known);
        for (const Test& test : known) {
            if (test.IsTrackable()) {
                logger->LogEvent(
                    "ABTestAttribution",
                    {{"name", test.name}, {"version", std::to_string(test.version)}, {"group", test.FormatedGroup()}});
            }
        }
        // Saved first, since a forced download may answer at once and must find the burned tests known.
        testSerializer->Save(known);
        SendTargeting(known, burned);
    }

    /// Whether a test was burned.
    bool Merge(const std::vector<Test>& listed, std::vector<Test>& known) const {
        bool burned = false;
        for (Test test : listed) {
            // A known test takes the listed values whole, even when new tests are disabled. Known
            // tests that the configuration no longer lists stay in the list unchanged.
            if (const auto same = std::ranges::find(known, test.name, &Test::name); same != known.end()) {
                *same = test;
                continue;
            }
            if (updateAllowed) {
                engine::Log::Info("ABTest: adding new test: {0} with version {1}", test.name, test.version);
            } else {
                // Version 3 becomes -3. The test is still added to the known list, so its negative
                // version goes out with the targeting, and the next update finds it known and does
                // not burn it again.
                test.Burn();
                burned = true;
                engine::Log::Info("ABTest: burning test: {0} with version {1}", test.name, test.version);
            }
            known.push_back(test);
        }
        return burned;
    }

    void SendTargeting(const std::vector<Test>& known, bool force) const {
        // Refilled in place and not replaced, so that a provider that kept the pointer sees the
        // new entries.
        targeting->clear();
        for (const Test& test : known) {
            if (!test.IsFinished()) {
                // Test "shop" at version 2 gives "abt[shop]" with "2", or "-2" once burned.
                targeting->emplace_back("abt[" + test.name + "]", std::to_string(test.version));
            }
        }
        config->AddCustomParameters(targeting, force);
    }

    bool updateAllowed = true;
    std::unique_ptr<IConfig> config;
    std::unique_ptr<ITestSerializer> testSerializer;
    std::unique_ptr<IAnalyticsLogger> logger;
    std::shared_ptr<engine::NameValues> targeting = std::make_shared<engine::NameValues>();
};

}  // namespace

void Test::Describe(engine::Type<Test>& type) {
    type.Field("name", &Test::name);
    type.Field("group", &Test::group);
    type.Field("version", &Test::version);
    type.Field("state", &Test::state);
}

void Config::Describe(engine::Type<Config>& type) {
    type.Field("tests", &Config::tests);
}

void Initialize(std::unique_ptr<IConfig> config, std::unique_ptr<ITestSerializer> testSerializer,
                std::unique_ptr<IAnalyticsLogger> logger) {
    Module& state = PerRun<Module>();
    if (state.config) {
        // The default provider hands out the event of RemoteConfig, which does not belong to the
        // provider object. Without this step a second call would leave the old subscription there,
        // and each change would be handled twice.
        state.config->Update().RemoveAll(&state);
    }
    state.config = config ? std::move(config) : std::make_unique<DefaultConfig>();
    state.testSerializer = testSerializer ? std::move(testSerializer) : std::make_unique<DefaultSerializer>();
    state.logger = logger ? std::move(logger) : std::make_unique<DefaultLogger>();
    state.config->Update().Add(&state, &Module::OnConfigUpdated);
    // Known versions are sent before any update arrives. Nothing has been burned at this point, so
    // no download is forced.
    state.SendTargeting(state.testSerializer->Load(), false);
}

void DisableNewTests() {
    PerRun<Module>().updateAllowed = false;
}

}  // namespace quorrel::Ovix::Modules::ABTest
