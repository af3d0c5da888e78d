#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "support/engine_test.h"

namespace probes {

/// The steps that have run since the last call, as "Name.Step Name.Step ...".
std::string TakeSteps();
void Note(std::string step);
/// Runs `action` inside a step, such as "A.Create".
void During(const std::string& step, std::function<void()> action);

enum class Mood { Calm, Alert = 4 };

struct Stop {
    static void Describe(engine::Type<Stop>& type);

    engine::Ref<engine::SceneObject> place;
    float wait = 1;
    Mood mood = Mood::Calm;
};

/// A data asset that notes its hooks.
struct Ledger : engine::DataAsset {
    static void Describe(engine::Type<Ledger>& type);

    void OnEnable() override { Note(Name() + ".Enable"); }
    void OnDisable() override { Note(Name() + ".Disable"); }

    int amount = 0;
    engine::Ref<Ledger> other;
    engine::Ref<engine::SceneObject> prize;
};

/// A component that notes its steps.
struct Probe : engine::Component {
    static void Describe(engine::Type<Probe>& type);

    void Step(const std::string& step) { Note(Name() + "." + step); }
    void OnCreate() override { Step("Create"); }
    void OnEnable() override { Step("Enable"); }
    void OnStart() override { Step("Start"); }
    void OnPhysicsStep() override { Step("Physics"); }
    void OnUpdate() override { Step("Update"); }
    void OnLateUpdate() override { Step("Late"); }
    void OnDisable() override { Step("Disable"); }
    void OnDestroy() override { Step("Destroy"); }
    void OnPause(bool paused) override { Step(paused ? "Pause" : "Resume"); }
    void OnQuit() override { Step("Quit"); }

    int number = 7;
    engine::Ref<Probe> partner;
    engine::Ref<Ledger> ledger;
    std::vector<Stop> route;
    engine::Callbacks onUse;

private:
    void Ping() { Step("Ping"); }
    void SetNumber(int value) { number = value; }
    void SetPartner(Probe& probe) { partner = &probe; }
};

/// Is created first, and needs a partner.
struct EarlyProbe : Probe {
    static void Describe(engine::Type<EarlyProbe>& type);

    engine::Ref<engine::SceneObject> home;
};

/// A component with no steps, to own routines.
struct Idle : engine::Component {};

class ProbeTest : public support::EngineTest {
protected:
    ~ProbeTest() override;

    /// A new object with a probe, whose first steps are forgotten.
    engine::Ref<Probe> Started(const std::string& name, engine::SceneObject* parent = nullptr);
    static engine::Ref<Probe> Named(std::string_view path);
};

}  // namespace probes
