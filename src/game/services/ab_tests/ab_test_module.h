#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/net/url.h"
#include "engine/scene/object.h"

/// The maker's A/B test module. It remembers every test that the remote configuration has named, records each
/// assignment once, and tells the configuration service which version of each test the player is in.
namespace quorrel::Ovix::Modules::ABTest {

struct Test {
    static void Describe(engine::Type<Test>& type);

    std::string name;
    std::string group;
    int version = 0;
    std::string state;

    bool IsFinished() const { return state == "finished"; }
    bool IsTrackable() const { return state != "noanalytics" && !IsFinished(); }
    std::string FormatedGroup() const { return group.empty() ? "(undef)" : group; }
    /// Marks the player as kept out of the test, by a negative version.
    void Burn() { version = version >= 1 ? -version : version; }

    bool operator==(const Test&) const = default;
};

/// The remote configuration's section "OvixABTests".
struct Config {
    static void Describe(engine::Type<Config>& type);

    std::optional<std::vector<Test>> tests;
};

/// Where the tests come from.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual Config Get() = 0;
    virtual engine::Event<>& Update() = 0;
    /// The same collection is handed over each time, with its entries brought up to date.
    virtual void AddCustomParameters(const std::shared_ptr<const engine::NameValues>& parameters, bool force) = 0;
};

/// Where the known tests are kept.
class ITestSerializer {
public:
    virtual ~ITestSerializer() = default;
    virtual void Save(const std::vector<Test>& tests) = 0;
    virtual std::vector<Test> Load() = 0;
    virtual void Clear() = 0;
};

/// Who hears of an assignment.
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& eventName, const engine::NameValues& entries) = 0;
};

/// The engine calls it after the first scene. The default providers use the remote configuration and the stored
/// settings, where a damaged list of known tests reads as empty.
void Initialize(std::unique_ptr<IConfig> config = {}, std::unique_ptr<ITestSerializer> testSerializer = {},
                std::unique_ptr<IAnalyticsLogger> logger = {});

/// For the rest of the run, the player is kept out of tests that are not yet known.
void DisableNewTests();

}  // namespace quorrel::Ovix::Modules::ABTest
