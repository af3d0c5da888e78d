/*
 * Drives the piggy bank's motion in two ways: tweeners that are configured and restarted, and
 * routines that move objects frame by frame. The pulse and the squash copy their settings into the
 * tweeners before each play or reset. The gem flight is started by Play, runs one routine per gem,
 * and reports each landing through GemFinishedMoving, which the animator also uses to count its
 * own gems.
 */
#include "game/store/piggy_bank/piggy_animators.h"

#include "engine/base/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "widgets/interface_camera.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {
namespace {

const engine::Registered<PiggyIsFullAnimator, PiggyDepositAnimator, PiggyGemsAnimator> registered;

// The spring back takes this share of the squash's duration.
constexpr float StretchShareOfDuration = 0.7f;
// Gems set off from this point of the screen, as fractions of its width and height.
constexpr engine::Vector2 GemsSetOffAt{0.3f, 0.5f};
// A gem fades in over this share of its flight: with a flight of 1 second, over the first 0.5.
constexpr float GemFadeShare = 0.5f;

}  // namespace

void PiggyIsFullAnimator::Describe(engine::Type<PiggyIsFullAnimator>& type) {
    type.Field("piggyTweenScale", &PiggyIsFullAnimator::_piggyTweenScale).Required();
    type.Field("tintedPiggyAlphaTween", &PiggyIsFullAnimator::_tintedPiggyAlphaTween).Required();
    type.Field("tweenCurve", &PiggyIsFullAnimator::_tweenCurve);
    type.Field("duration", &PiggyIsFullAnimator::_duration);
    type.Field("startScale", &PiggyIsFullAnimator::_startScale);
    type.Field("endScale", &PiggyIsFullAnimator::_endScale);
    type.Field("startAlpha", &PiggyIsFullAnimator::_startAlpha);
    type.Field("endAlpha", &PiggyIsFullAnimator::_endAlpha);
}

// Runs ahead of both Play and StopAndReset, so the tweeners take the present values of the fields
// and keep nothing set on them in between.
void PiggyIsFullAnimator::SetUp() {
    _piggyTweenScale->SetCurve(_tweenCurve);
    _piggyTweenScale->SetDuration(_duration);
    _piggyTweenScale->SetFrom(engine::Vector3(_startScale));
    _piggyTweenScale->SetTo(engine::Vector3(_endScale));
    _tintedPiggyAlphaTween->SetCurve(_tweenCurve);
    _tintedPiggyAlphaTween->SetDuration(_duration);
    _tintedPiggyAlphaTween->SetFrom(_startAlpha);
    _tintedPiggyAlphaTween->SetTo(_endAlpha);
}

void PiggyIsFullAnimator::Play(widgets::Tweener::Style style) {
    SetUp();
    // The two tweeners have different types, and the list needs one common type, hence the casts.
    for (widgets::Tweener* tween : {static_cast<widgets::Tweener*>(_piggyTweenScale.Pointer()),
                                    static_cast<widgets::Tweener*>(_tintedPiggyAlphaTween.Pointer())}) {
        tween->SetStyle(style);
        tween->Restart();
    }
}

void PiggyIsFullAnimator::StopAndReset() {
    SetUp();
    for (widgets::Tweener* tween : {static_cast<widgets::Tweener*>(_piggyTweenScale.Pointer()),
                                    static_cast<widgets::Tweener*>(_tintedPiggyAlphaTween.Pointer())}) {
        // Both tweens are taken back to their beginning before they are disabled, so that the
        // pulse does not freeze halfway.
        tween->SetFactor(0);
        tween->Sample(0);
        tween->SetEnabled(false);
    }
}

void PiggyDepositAnimator::Describe(engine::Type<PiggyDepositAnimator>& type) {
    type.Field("piggyTweenScale", &PiggyDepositAnimator::_piggyTweenScale).Required();
    type.Field("tweenCurve", &PiggyDepositAnimator::_tweenCurve);
    type.Field("duration", &PiggyDepositAnimator::_duration);
    type.Field("stretchToResetRatio", &PiggyDepositAnimator::_stretchToResetRatio);
    type.Field("startXScale", &PiggyDepositAnimator::_startXScale);
    type.Field("startYScale", &PiggyDepositAnimator::_startYScale);
    type.Field("endXScale", &PiggyDepositAnimator::_endXScale);
    type.Field("endYScale", &PiggyDepositAnimator::_endYScale);
}

void PiggyDepositAnimator::SetUp() {
    _piggyTweenScale->SetCurve(_tweenCurve);
    _piggyTweenScale->SetDuration(_duration);
    _piggyTweenScale->SetFrom({_startXScale, _startYScale, 1});
    _piggyTweenScale->SetTo({_endXScale, _endYScale, 1});
}

void PiggyDepositAnimator::Play(widgets::Tweener::Style style) {
    SetUp();
    _piggyTweenScale->SetStyle(style);
    _piggyTweenScale->Restart();
}

void PiggyDepositAnimator::StopAndReset() {
    SetUp();
    _piggyTweenScale->SetFactor(0);
    _piggyTweenScale->SetEnabled(false);
    // The tween begins at the distorted 0.8 by 1.1, so rewinding it would not give the pig its own
    // shape. The scale is therefore set to 1 directly.
    _piggyTweenScale->Owner().SetLocalScale(engine::Vector3(1));
}

void PiggyDepositAnimator::StretchAndReset() {
    SmoothlyStretchAndResetScale(StretchShareOfDuration * _duration);
}

void PiggyDepositAnimator::SmoothlyStretchAndResetScale(float seconds) {
    Start(StretchThenReset(seconds));
}

// Runs two phases split by _stretchToResetRatio. With the default duration, StretchAndReset passes
// 0.7 * 0.45 = 0.315 seconds, of which 0.0945 go to the stretch and 0.2205 to the return.
engine::Routine PiggyDepositAnimator::StretchThenReset(float seconds) {
    engine::SceneObject& pig = _piggyTweenScale->Owner();
    const engine::Vector3 stretched{_endXScale, _endYScale, 1};
    // The first phase begins at whatever scale the pig has now, so a squash still under way passes
    // into the stretch without a jump.
    const struct {
        engine::Vector3 from;
        engine::Vector3 to;
        float duration;
    } phases[] = {{pig.LocalScale(), stretched, seconds * _stretchToResetRatio},
                  {stretched, engine::Vector3(1), seconds * (1 - _stretchToResetRatio)}};
    for (const auto& phase : phases) {
        // A phase of zero length is skipped entirely, which also keeps the division below from
        // meeting a zero duration.
        for (float elapsed = 0; elapsed < phase.duration; elapsed += engine::Time::Delta()) {
            pig.SetLocalScale(glm::mix(phase.from, phase.to, engine::Clamp01(elapsed / phase.duration)));
            co_await engine::NextFrame();
        }
    }
    // The loop stops before it writes a full 1 of progress, so the exact final scale has to be set
    // here.
    pig.SetLocalScale(engine::Vector3(1));
}

void PiggyGemsAnimator::Describe(engine::Type<PiggyGemsAnimator>& type) {
    type.Field("target", &PiggyGemsAnimator::_target);
    type.Field("gemAnimDuration", &PiggyGemsAnimator::_gemAnimDuration);
    type.Field("gemInBetweenWaitTime", &PiggyGemsAnimator::_gemInBetweenWaitTime);
    type.Field("gemXCurve", &PiggyGemsAnimator::_gemXCurve);
    type.Field("gemYCurve", &PiggyGemsAnimator::_gemYCurve);
    type.Field("alphaCurve", &PiggyGemsAnimator::_alphaCurve);
    type.Field("animatedGemsList", &PiggyGemsAnimator::_animatedGemsList);
}

// One wait is counted per gem, so five gems at 0.2 seconds give 1 second. The flight time itself
// is not part of it.
float PiggyGemsAnimator::FirstToLastGemTime() const {
    return _gemInBetweenWaitTime * static_cast<float>(_animatedGemsList.size());
}

void PiggyGemsAnimator::OnCreate() {
    // Without a target from the data, gems fly to the animator's own object.
    if (!_target) {
        _target = &Owner();
    }
    // With three gems the flag turns true at the third landing. An empty list raises no landing,
    // so the flag stays false.
    GemFinishedMoving.Add(
        this, [this] { _allGemsFinished = ++_gemFinishedCount >= static_cast<int>(_animatedGemsList.size()); });
}

void PiggyGemsAnimator::OnEnable() {
    for (const engine::Ref<widgets::AlphaTweener>& gem : _animatedGemsList) {
        gem->SetCurve(_alphaCurve);
        gem->SetFrom(0);
        gem->SetTo(1);
        gem->SetDuration(_gemAnimDuration * GemFadeShare);
        // Gems stay hidden until FlyGem has placed them at the start, so none shows at its old
        // position.
        gem->Owner().SetActive(false);
    }
}

// With no bank or a full one nothing flies, no landing is raised, and the count and flag keep
// their values from the run before.
void PiggyGemsAnimator::Play() {
    const engine::Ref<PiggyBankInteractor> bank = App::PiggyBankInteractor();
    if (!bank || bank->IsFull()) {
        return;
    }
    // Landings add up across runs, so the count must go back to 0 before new gems set off.
    _gemFinishedCount = 0;
    _allGemsFinished = false;
    // If no interface camera is found, the start position of the previous run stays in use.
    if (const engine::Ref<widgets::InterfaceCamera> view = widgets::InterfaceCamera::Of(Owner())) {
        _startPosition = view->ScreenToWorld(view->Camera()->ViewportToScreenPoint(GemsSetOffAt));
    }
    // One random delay is drawn per run and shared by the gems, so their spacing stays even. With
    // a wait of 1 second the base lies between 0.5 and 1.5, and the third gem leaves 2 seconds
    // after it.
    const float base =
        Framework::RandomGenerator::Ludra().Range(0.5f * _gemInBetweenWaitTime, 1.5f * _gemInBetweenWaitTime);
    for (size_t index = 0; index < _animatedGemsList.size(); ++index) {
        Start(FlyGem(_animatedGemsList[index], base + static_cast<float>(index) * _gemInBetweenWaitTime));
    }
}

// The gem is taken by value, so the routine holds its own reference across the frames it waits.
engine::Routine PiggyGemsAnimator::FlyGem(engine::Ref<widgets::AlphaTweener> gem, float startTime) {
    co_await engine::Seconds(startTime);
    engine::SceneObject& object = gem->Owner();
    object.SetPosition(_startPosition);
    object.SetActive(true);
    gem->Restart();
    float progress = 0;
    float elapsed = 0;
    while (true) {
        // The target is read afresh each frame, so the gem still arrives if the pig moves.
        // Separate curves for x and y allow a bent path, and z is left as it is.
        const engine::Vector3 target = _target->Position();
        object.SetPosition({glm::mix(_startPosition.x, target.x, _gemXCurve.Evaluate(progress)),
                            glm::mix(_startPosition.y, target.y, _gemYCurve.Evaluate(progress)), object.Position().z});
        // Tested after the position is written, so the gem is placed at the end of its curves
        // before the loop ends.
        if (progress >= 1) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        progress = engine::Clamp01(elapsed / _gemAnimDuration);
    }
    // Leaves the gem in place for one more frame, so that its arrival can be seen before it is
    // hidden.
    co_await engine::NextFrame();
    object.SetActive(false);
    GemFinishedMoving();
}

}  // namespace quorrel
