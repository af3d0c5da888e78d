/*
 * Decides which scenery is shown, by time of day, scope zoom, level or chance, and can attach an
 * object to another. The filters switch whole objects or just their renderers. BlinkingLights
 * share one event per run, through which a flicker of one pushes back the next flicker of all that
 * subscribed.
 */
#include "game/world/scenery/level_filters.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/per_run.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/sight/sight_control.h"
#include "game/shooter/view/switches.h"

namespace quorrel {
namespace {

const engine::Registered<FilterByGameState, FilterByLevel, BlinkingLights, ConstraintTo> registered;

constexpr float ExtraBlinkChances[] = {0.7f, 0.5f, 0.3f};
constexpr float MaxFlickerSeconds = 0.5f;

struct Blinkers {
    engine::Event<> updateNextBlink;
};

// False when there is no level controller or no level data. The match is case-sensitive, and an
// empty part is found in every name.
bool LevelSceneContains(std::string_view part) {
    const auto level = LevelController::Instance() ? LevelController::Data() : nullptr;
    return level && level->SceneName().find(part) != std::string::npos;
}

void Show(const std::vector<engine::Ref<engine::Renderer>>& renderers, bool show) {
    for (const auto& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(show);
        }
    }
}

}  // namespace

void FilterByGameState::Describe(engine::Type<FilterByGameState>& type) {
    type.Field("scopeCamOnly", &FilterByGameState::_scopeCamOnly);
    type.Field("dayTime", &FilterByGameState::_dayTime);
}

void FilterByGameState::OnCreate() {
    _renderers = Owner().GetAllInChildren<engine::Renderer>();
}

void FilterByGameState::Follow(std::optional<DayTime> time) {
    if (!_scopeCamOnly) {
        // An unknown time of day, or an empty list, switches the object off.
        Owner().SetActive(time && std::ranges::count(_dayTime, *time) > 0);
    }
}

void FilterByGameState::OnUpdate() {
    if (!_scopeCamOnly) {
        return;
    }
    const auto level = LevelController::Instance();
    const bool usingScope = level && level->Player() && level->Player()->SightControl()->ZoomFactor() > 1.0f;
    // _oldUsingScope starts as true, so a first update without zoom counts as a change and hides
    // the renderers.
    if (std::exchange(_oldUsingScope, usingScope) != usingScope) {
        Show(_renderers, usingScope);
    }
}

void FilterByLevel::Describe(engine::Type<FilterByLevel>& type) {
    type.Field("levelNames", &FilterByLevel::_levelNames);
}

void FilterByLevel::OnCreate() {
    if (std::ranges::any_of(_levelNames, LevelSceneContains)) {
        Owner().SetActive(false);
    }
}

void BlinkingLights::Describe(engine::Type<BlinkingLights>& type) {
    type.Field("chanceToBlink", &BlinkingLights::_chanceToBlink);
    type.Field("timeToBlink", &BlinkingLights::_timeToBlink);
}

void BlinkingLights::OnStart() {
    // With the default chance of 0.2, about one in five goes on. The others never subscribe and
    // start no routine.
    if (LevelSceneContains("LightsOut") || engine::Random::Value() >= _chanceToBlink) {
        return;
    }
    _renderers = Owner().GetAllInChildren<engine::Renderer>();
    PerRun<Blinkers>().updateNextBlink.Add(this, &BlinkingLights::IncreaseNextBlink);
    // Counting starts from now, so with the default of 30 the first flicker is due 15 to 30
    // seconds after the start.
    _nextBlink = engine::Time::Game();
    IncreaseNextBlink();
    Start(Blink());
}

void BlinkingLights::IncreaseNextBlink() {
    // Adds to the planned time, not to the present one, so delays pile up: a flicker due at 100
    // moves to between 115 and 130, and further with the next call.
    _nextBlink += engine::Random::Range(0.5f * _timeToBlink, _timeToBlink);
}

engine::Routine BlinkingLights::Blink() {
    while (true) {
        co_await engine::Until([this] { return engine::Time::Game() >= _nextBlink; });
        // This light is subscribed too, and the call moves its own next time on. Without that, the
        // wait above would already be over on the next round.
        PerRun<Blinkers>().updateNextBlink();
        co_await SingleBlink();
        // Each chance is rolled on its own, which gives one to four flickers in a row, 2.5 on
        // average.
        for (const float chance : ExtraBlinkChances) {
            if (engine::Random::Value() < chance) {
                co_await SingleBlink();
            }
        }
    }
}

engine::Routine BlinkingLights::SingleBlink() {
    // Dark comes first and lit last, so the renderers are left on between flickers.
    for (const bool lit : {false, true}) {
        Show(_renderers, lit);
        co_await engine::Seconds(engine::Random::Range(0.0f, MaxFlickerSeconds));
    }
}

void ConstraintTo::Describe(engine::Type<ConstraintTo>& type) {
    type.Field("target", &ConstraintTo::_target).Required();
    type.Field("deltaPosition", &ConstraintTo::_deltaPosition);
    type.Field("deltaRotation", &ConstraintTo::_deltaRotation);
}

void ConstraintTo::OnCreate() {
    if (ABReload::Config().animated) {
        // The parent is set first because the position and angles that follow are local to it.
        Owner().SetParent(_target);
        Owner().SetLocalPosition(_deltaPosition);
        Owner().SetLocalEulerAngles(_deltaRotation);
    }
}

}  // namespace quorrel
