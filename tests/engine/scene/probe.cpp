/*
 * Keeps one shared log of the steps that probes and ledgers run, so that a test can compare a
 * whole sequence as one string. Their hooks end in Note, which logs the step and then runs the
 * action that During stored under the same text. TakeSteps empties the log as it reads it, so two
 * checks in a row see separate stretches.
 */
#include "probe.h"

#include "engine/scene/type.h"

namespace probes {
namespace {

std::vector<std::string> steps;
std::map<std::string, std::function<void()>> actions;

const engine::Registered<Probe, EarlyProbe, Idle, Ledger> registered;

}  // namespace

std::string TakeSteps() {
    return fmt::format("{}", fmt::join(std::exchange(steps, {}), " "));
}

void Note(std::string step) {
    steps.push_back(step);
    // Taking the entry out first makes an action run once, and lets it call Note or During itself.
    if (const auto action = actions.extract(step)) {
        action.mapped()();
    }
}

void During(const std::string& step, std::function<void()> action) {
    actions[step] = std::move(action);
}

void Stop::Describe(engine::Type<Stop>& type) {
    type.Field("place", &Stop::place);
    type.Field("wait", &Stop::wait);
    type.Field("mood", &Stop::mood);
}

void Ledger::Describe(engine::Type<Ledger>& type) {
    type.Field("amount", &Ledger::amount);
    type.Field("other", &Ledger::other);
    type.Field("prize", &Ledger::prize);
}

void Probe::Describe(engine::Type<Probe>& type) {
    type.Field("number", &Probe::number);
    type.Field("partner", &Probe::partner);
    type.Field("ledger", &Probe::ledger);
    type.Field("route", &Probe::route);
    type.Field("onUse", &Probe::onUse);
    type.Method("Ping", &Probe::Ping);
    type.Method("SetNumber", &Probe::SetNumber);
    type.Method("SetPartner", &Probe::SetPartner);
}

void EarlyProbe::Describe(engine::Type<EarlyProbe>& type) {
    type.Base<Probe>();
    type.CreationOrder(-1);
    type.Field("home", &EarlyProbe::home).Required();
}

ProbeTest::~ProbeTest() {
    // Actions go first, as they may refer to locals of a test that has ended; the steps go last,
    // with any that the teardown adds.
    actions.clear();
    runtime.reset();
    steps.clear();
}

engine::Ref<Probe> ProbeTest::Started(const std::string& name, engine::SceneObject* parent) {
    const engine::Ref<Probe> probe = engine::SceneObject::Create(name, parent)->Add<Probe>();
    // With no game time passing there is no physics step, which would come on some frames and not on others.
    engine::Time::SetScale(0);
    RunFrames();
    TakeSteps();
    return probe;
}

engine::Ref<Probe> ProbeTest::Named(std::string_view path) {
    return engine::Scenes::Find(path)->Get<Probe>();
}

}  // namespace probes
