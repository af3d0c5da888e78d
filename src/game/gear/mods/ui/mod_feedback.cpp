/*
 * Plays the on-screen answers to two mods: a coin that flies with the amount gained, and a label
 * for the frenzy series. Both feedback components do their work in `OnEnable`, so activating their
 * object starts the show, and the object must be deactivated again before the next one can start.
 * The gold feedback only launches a coin; the clone then waits, moves and destroys itself on its
 * own. The frenzy feedback stays up until its tween reports the end through `OnTweenFinished`.
 */
#include "game/gear/mods/ui/mod_feedback.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/kinds/score_mods.h"
#include "game/gear/mods/mod_manager.h"
#include "game/mission/level_controller.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/tween/tweener.h"

namespace quorrel::GameScreen::Mods {
namespace {

const engine::Registered<GoldCoin> coin;
const engine::Registered<GoldHeadshotModFeedback> gold;
const engine::Registered<FrenzyModFeedback> frenzy;

/// A coin waits this long before it shows and sets off.
constexpr float CoinDelay = 0.2f;  // seconds
/// Without an end, a coin rises by this share of the screen's height.
constexpr float RiseShare = 0.3f;

// Without a level controller the answer is false, so feedback is not held back where no level
// runs.
bool InKillCam() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level && level->State() == LevelController::LevelState::KillCam;
}

}  // namespace

void GoldCoin::Describe(engine::Type<GoldCoin>& type) {
    type.Field("moveDur", &GoldCoin::_moveDur);
    type.Field("coinText", &GoldCoin::_coinText).Required();
    type.Field("coinModel", &GoldCoin::_coinModel).Required();
    type.Field("moveCurve", &GoldCoin::_moveCurve);
}

std::string GoldCoin::CoinText() const {
    return _coinText->Text();
}

void GoldCoin::SetCoinText(int amount) {
    _coinText->SetText(fmt::format("+{}", amount));
}

// Only the label and the model are hidden. The coin's own object stays active, since the routine
// and `OnUpdate` belong to it.
void GoldCoin::OnStart() {
    _canMove = false;
    _coinText->Owner().SetActive(false);
    _coinModel->SetActive(false);
    Start(Appear());
}

engine::Routine GoldCoin::Appear() {
    co_await engine::Seconds(CoinDelay);
    if (InKillCam()) {
        engine::Destroy(&Owner());
    }
    _coinText->Owner().SetActive(true);
    _coinModel->SetActive(true);
    _elapsedTime = 0;
    // Read after the delay, because whoever made the coin places it only after instantiating and
    // activating it.
    _startPos = Owner().Position();
    // A zero vector stands for "no end set". On a screen 1080 high the coin then rises 0.3 * 1080
    // = 324 units straight up.
    if (_endPos == engine::Vector3(0.0f)) {
        _endPos = _startPos + engine::Vector3(0, RiseShare * static_cast<float>(engine::Screen::Height()), 0);
    }
    // Set last: from here `OnUpdate` moves the coin, and it needs both ends of the path.
    _canMove = true;
}

void GoldCoin::OnUpdate() {
    if (!_canMove) {
        return;
    }
    // Tested before the division below, so a `_moveDur` of zero removes the coin instead of
    // dividing by zero.
    if (_elapsedTime >= _moveDur) {
        engine::Destroy(&Owner());
        return;
    }
    // With `_moveDur` at 0.8 and 0.2 seconds gone, the curve is read at 0.25. Only its input is
    // clamped; a curve that returns more than 1 carries the coin past the end.
    const float progress = _moveCurve.Evaluate(std::clamp(_elapsedTime / _moveDur, 0.0f, 1.0f));
    Owner().SetPosition(_startPos + (_endPos - _startPos) * progress);
    _elapsedTime += engine::Time::Delta();
}

void GoldHeadshotModFeedback::Describe(engine::Type<GoldHeadshotModFeedback>& type) {
    type.Field("goldCoinTemplate", &GoldHeadshotModFeedback::_goldCoinTemplate).Required();
    type.Field("coinOrigin", &GoldHeadshotModFeedback::_coinOrigin).Required();
    type.Field("coinEndPos", &GoldHeadshotModFeedback::_coinEndPos).Required();
    type.Field("flash", &GoldHeadshotModFeedback::_flash).Required();
}

void GoldHeadshotModFeedback::OnEnable() {
    engine::Ref<Player::Mods::GoldHeadshotMod> mod;
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager || !manager->CheckEquippedMod(&mod)) {
        engine::Log::Error("GoldHeadshotModFeedback: Error! Enabled feedback without the mod equipped!");
        return;
    }
    // Switching off first makes a flash that is still active start over.
    _flash->SetActive(false);
    _flash->SetActive(true);
    // The coin goes under the parent, not under this object, which is deactivated a few lines down
    // and would hide the coin with it.
    const engine::Ref<engine::SceneObject> made = engine::Instantiate(*_goldCoinTemplate, {Owner().Parent()});
    made->SetActive(true);
    const engine::Ref<GoldCoin> flying = made->Get<GoldCoin>();
    // Text, end and position must be set before the coin's delay runs out, as `Appear` reads the
    // positions then.
    flying->SetCoinText(mod->SoftCurAmount());
    flying->SetEndPos(_coinEndPos->Position());
    made->SetPosition(_coinOrigin->Position());
    // Hidden at once so that the next activation raises `OnEnable` again.
    Owner().SetActive(false);
}

void FrenzyModFeedback::Describe(engine::Type<FrenzyModFeedback>& type) {
    type.Field("frenzyLabel", &FrenzyModFeedback::_frenzyLabel).Required();
    type.Field("labelTween", &FrenzyModFeedback::_labelTween).Required();
    type.Field("shadowTween", &FrenzyModFeedback::_shadowTween).Required();
    type.Method("OnTweenFinished", &FrenzyModFeedback::OnTweenFinished);
}

void FrenzyModFeedback::OnEnable() {
    if (InKillCam()) {
        Owner().SetActive(false);
    }
    engine::Ref<Player::Mods::FrenzyMod> mod;
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager || !manager->CheckEquippedMod(&mod)) {
        engine::Log::Error("FrenzyModFeedback: Error! Enabled feedback without the mod equipped!");
        return;
    }
    _frenzyLabel->SetText(engine::ToUpper(mod->WasFrenzyHit()
                                              ? widgets::Localization::Format("FrenzyModHudHit", mod->FrenzyCount())
                                              : widgets::Localization::Get("FrenzyModHudMiss")));
    // Label and shadow are restarted together, so they stay in step even when an earlier show was
    // cut short.
    for (const engine::Ref<widgets::Tweener>& tween : {_labelTween, _shadowTween}) {
        tween->SetEnabled(false);
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Both tweens are rewound whichever of them reported the end, and the object is hidden so that the
// next activation can run `OnEnable`.
void FrenzyModFeedback::OnTweenFinished() {
    for (const engine::Ref<widgets::Tweener>& tween : {_labelTween, _shadowTween}) {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    Owner().SetActive(false);
}

}  // namespace quorrel::GameScreen::Mods
