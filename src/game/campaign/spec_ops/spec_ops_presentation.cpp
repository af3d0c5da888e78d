/*
 * Plays the scenes around a Spec Ops mission: the strip glides to the target before it, and the
 * target is crossed out after it. ShowStart and ShowFinish store the city and the card, then Run
 * replaces any running sequence with a new one. A sequence prepares the strip behind a cover,
 * uncovers it and glides. Those for a start end in Brief with the bar on show; those for a finish
 * end in End, which waits for OnContinue and then closes the window.
 */
#include "game/campaign/spec_ops/spec_ops_presentation.h"

#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/campaign/spec_ops/spec_ops_card.h"
#include "game/campaign/spec_ops/spec_ops_card_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;
using engine::Routine;
using engine::Seconds;

const engine::Registered<SpecOpsPresentation> registered;

// Cards count from 0, so this means five to a city. With fewer, GetCard would run on into the next
// one.
constexpr int LastCard = 4;
constexpr float PauseSeconds = 1;
constexpr float ShortPauseSeconds = 0.5f;

// Multiples of the strip's own speed.
constexpr float Creep = 0.4f;
constexpr float Stroll = 0.7f;
constexpr float Walk = 1;
constexpr float Hurry = 2;
constexpr float Rush = 5;

/// Shows a card that has been won as it was before, large, so that it can be crossed out.
void Spotlight(SpecOpsCard& card) {
    // SetData greyed the card if its level was already completed.
    card.SetGrayed(false);
    card.SetHightlight(true);
    card.SetHightlightWidth(true);
}

}  // namespace

void SpecOpsPresentation::Describe(engine::Type<SpecOpsPresentation>& type) {
    type.Base<PopupWindow>();
    type.Field("cardList", &SpecOpsPresentation::_cardList).Required();
    type.Field("bottonbar", &SpecOpsPresentation::_bottonbar).Required();
    type.Field("showBarDelay", &SpecOpsPresentation::_showBarDelay);
    type.Field("currentCityTitle", &SpecOpsPresentation::_currentCityTitle).Required();
    type.Field("fade", &SpecOpsPresentation::_fade).Required();
    type.Field("content", &SpecOpsPresentation::_content).Required();
    type.Field("tweensDismiss", &SpecOpsPresentation::_tweensDismiss);
    type.Method("OnContinue", &SpecOpsPresentation::OnContinue);
}

void SpecOpsPresentation::ShowStart(const LevelData& level) {
    Select(level);
    Owner().SetActive(true);
    // Card 3 is reached by sliding from card 0, and the first card of a later city by sliding back
    // from its last. The first card of city 0 gets the intro until it has been started once.
    if (_specOpsToSelect > 0) {
        Run(&SpecOpsPresentation::StartMission);
    } else if (_cityToSelect == 0 && level.NumberOfStarts() == 0) {
        Run(&SpecOpsPresentation::Intro);
    } else {
        Run(&SpecOpsPresentation::StartFirstMission);
    }
}

void SpecOpsPresentation::ShowFinish(const LevelData& level) {
    Select(level);
    Show();
    // FinishMission looks one card further in the same city, which the last card does not have.
    Run(_specOpsToSelect == LastCard ? &SpecOpsPresentation::FinishLastMission : &SpecOpsPresentation::FinishMission);
}

void SpecOpsPresentation::OnContinue() {
    // Lets End go on; the sequences for a start do not read this flag.
    _running = false;
    for (widgets::Tweener* tweener : _tweensDismiss) {
        tweener->PlayReverse();
    }
}

void SpecOpsPresentation::Dismiss(bool /*instant*/) {
    // Run hides the bar, so dismissing does nothing until the sequence has reached ShowBar.
    if (_bottonbar->IsActive()) {
        OnContinue();
    }
}

void SpecOpsPresentation::OnEnable() {
    _currentCityTitle->SetText(engine::ToUpper(App::User()->Regions().Top()->Title()));
    // Going back is blocked until OnDisable lifts the override.
    Control::Find()->SetCanGoBackOverride([] { return false; });
}

void SpecOpsPresentation::OnUpdate() {
    PopupWindow::OnUpdate();
    // These replay a sequence. Every desktop player has a keyboard, so only a developer's build listens.
    for (const auto& [key, sequence] : {std::pair{engine::Key::A, &SpecOpsPresentation::FinishMission},
                                        {engine::Key::S, &SpecOpsPresentation::StartMission},
                                        {engine::Key::D, &SpecOpsPresentation::FinishLastMission},
                                        {engine::Key::F, &SpecOpsPresentation::Intro}}) {
        if (IsDebugGetter::IsDebug() && engine::Input::WentDown(key)) {
            Run(sequence);
        }
    }
}

void SpecOpsPresentation::OnDisable() {
    if (const Ref<Control> control = Control::Find()) {
        control->SetCanGoBackOverride({});
    }
    PopupWindow::OnDisable();
}

void SpecOpsPresentation::Select(const LevelData& level) {
    _cityToSelect = level.Region()->Number();
    _specOpsToSelect = level.Number();
}

void SpecOpsPresentation::Run(Sequence sequence) {
    // Two sequences at once would both drive the strip and the fade.
    StopAllRoutines();
    _running = true;
    _bottonbar->SetActive(false);
    _content->SetActive(false);
    Start((this->*sequence)());
}

Routine SpecOpsPresentation::Intro() {
    co_await Begin({_cityToSelect});
    if (_cityToSelect > 0) {
        // ShowStart runs the intro only for city 0, so this serves a replay in a later city. The
        // cards of the city before are hidden but keep their room.
        _cardList->SetPosition(_cityToSelect - 1, 2);
    }
    co_await Fade(true);
    co_await Survey(_cityToSelect);
    co_await Brief();
}

Routine SpecOpsPresentation::StartFirstMission() {
    co_await Begin({_cityToSelect});
    // In city 0 the strip stays at its start, where its OnEnable put it.
    if (_cityToSelect > 0) {
        _cardList->SetPosition(_cityToSelect, LastCard);
    }
    co_await SlideToMission();
}

Routine SpecOpsPresentation::StartMission() {
    co_await Begin({_cityToSelect});
    _cardList->SetPosition(_cityToSelect, 0);
    co_await SlideToMission();
}

Routine SpecOpsPresentation::FinishMission() {
    co_await Begin({_cityToSelect});
    const Ref<SpecOpsCard> won = _cardList->SetPosition(_cityToSelect, _specOpsToSelect);
    Spotlight(*won);
    co_await Fade(true);
    co_await CrossOut(won);
    const Ref<SpecOpsCard> next = _cardList->GetCard(_cityToSelect, _specOpsToSelect + 1);
    next->SetHightlightWidth(true);
    co_await Glide(Walk, _cityToSelect, _specOpsToSelect + 1);
    co_await AnnounceNext(next);
    co_await End();
}

Routine SpecOpsPresentation::FinishLastMission() {
    // This may be the placeholder's number, which FilterCity merely compares. The test below then
    // skips the next mission: with 5 regions, a win in city 3 gives 4 < 4, which is false.
    const int nextCity = _cityToSelect + 1;
    co_await Begin({_cityToSelect, nextCity});
    _cardList->SetPosition(_cityToSelect, 0);
    const Ref<SpecOpsCard> won = _cardList->GetCard(_cityToSelect, LastCard);
    Spotlight(*won);
    co_await Fade(true);
    co_await Seconds(PauseSeconds);
    co_await Glide(Hurry, _cityToSelect, LastCard);
    co_await CrossOut(won);
    // The list ends with the placeholder, which has no cards.
    if (nextCity < App::User()->Regions().Count() - 1) {
        const Ref<SpecOpsCard> next = _cardList->GetCard(nextCity, 0);
        // Widened before Survey, because it stands left of the card that Survey first moves to,
        // and a glide's target is fixed when it sets off.
        next->SetHightlightWidth(true);
        co_await Survey(nextCity);
        co_await AnnounceNext(next);
    }
    co_await End();
}

Routine SpecOpsPresentation::Begin(std::vector<int> cities) {
    co_await Fade(false);
    _content->SetActive(true);
    // The strip fills itself in OnEnable, and only cards that exist can be hidden, so the content
    // is activated first.
    _cardList->FilterCity(cities);
    co_await engine::NextFrame();
}

Routine SpecOpsPresentation::Fade(bool in) {
    _fade->Owner().SetActive(true);
    _fade->Play(in);
    _fade->ResetToBeginning();
    while (_fade->Enabled()) {
        co_await engine::NextFrame();
    }
    // After fading in, the cover is removed; after fading out, it stays and hides whatever is
    // prepared next.
    _fade->Owner().SetActive(!in);
}

Routine SpecOpsPresentation::Glide(float speed, int city, int card) {
    _cardList->SetMoveSpeedMultiplier(speed);
    _cardList->MoveTo(city, card);
    while (_cardList->IsMoving()) {
        co_await engine::NextFrame();
    }
}

Routine SpecOpsPresentation::Survey(int city) {
    co_await Glide(Creep, city, LastCard - 1);
    co_await Seconds(PauseSeconds);
    // In the intro Brief reads this next, and so opens the city's first card.
    _specOpsToSelect = 0;
    co_await Glide(Rush, city, 0);
}

Routine SpecOpsPresentation::SlideToMission() {
    co_await Fade(true);
    co_await Seconds(PauseSeconds);
    co_await Glide(Stroll, _cityToSelect, _specOpsToSelect);
    co_await Brief();
}

Routine SpecOpsPresentation::Brief() {
    _cardList->FadeOtherCards(_cityToSelect, _specOpsToSelect);
    co_await Seconds(ShortPauseSeconds);
    const Ref<SpecOpsCard> card = _cardList->GetCard(_cityToSelect, _specOpsToSelect);
    card->SetHightlight(true);
    card->ShowText();
    co_await Seconds(_showBarDelay);
    ShowBar();
}

Routine SpecOpsPresentation::CrossOut(Ref<SpecOpsCard> card) {
    co_await Seconds(PauseSeconds);
    card->Finish();
    co_await Seconds(PauseSeconds);
    // Its width stays highlighted, so the cards after it do not shift.
    card->SetHightlight(false);
}

Routine SpecOpsPresentation::AnnounceNext(Ref<SpecOpsCard> card) {
    card->SetHightlight(true);
    co_await Seconds(ShortPauseSeconds);
    card->ShowNextMission();
}

Routine SpecOpsPresentation::End() {
    ShowBar();
    while (_running) {
        co_await engine::NextFrame();
    }
    // The content goes while the cover hides it, and the window itself last, once the fade in has
    // played.
    co_await Fade(false);
    _cardList->Finished();
    _content->SetActive(false);
    co_await Fade(true);
    Owner().SetActive(false);
}

void SpecOpsPresentation::ShowBar() {
    _bottonbar->SetActive(true);
    for (widgets::Tweener* tweener : _tweensDismiss) {
        tweener->Restart();
    }
}

}  // namespace quorrel::Menu
