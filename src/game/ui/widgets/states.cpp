/*
 * Switches scene objects, label colours and buttons between looks that are set up as fields in the
 * scene. TwoStateUI and UIElementGroupStateManager each route a switch through their Apply, which
 * activates one list of objects, deactivates the other and raises an event; TwoStateUvikButton
 * listens to that event to enable or disable its button. Both events go out before the new state
 * is stored, so a listener has to use the argument it is given. The remaining components set a
 * busy look, choose between two objects or restart tweeners.
 */
#include "game/ui/widgets/states.h"

#include "engine/scene/type.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel {
namespace {

// Null entries are skipped, so a list may contain empty slots.
void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (engine::SceneObject* object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

const engine::Registered<TwoStateUI, TwoStateUvikButton, UIElementGroupStateManager, ButtonProcess, CenteredSelector,
                         UITweenerControl>
    registered;

}  // namespace

void TwoStateUI::TwoStateImage::Describe(engine::Type<TwoStateImage>& type) {
    // Apply uses the image without a check, so it has to be set; the object lists, in contrast,
    // may hold nulls.
    type.Field("image", &TwoStateImage::image).Required();
    type.Field("colorOnState1", &TwoStateImage::colorOnState1);
    type.Field("colorOnState2", &TwoStateImage::colorOnState2);
}

void TwoStateUI::TwoStateLabel::Describe(engine::Type<TwoStateLabel>& type) {
    type.Field("label", &TwoStateLabel::label).Required();
    type.Field("colorOnState1", &TwoStateLabel::colorOnState1);
    type.Field("colorOnState2", &TwoStateLabel::colorOnState2);
}

void TwoStateUI::Describe(engine::Type<TwoStateUI>& type) {
    type.Field("activesOnState1", &TwoStateUI::_activesOnState1);
    type.Field("activesOnState2", &TwoStateUI::_activesOnState2);
    type.Field("twoStateImages", &TwoStateUI::_twoStateImages);
    type.Field("twoStateLabels", &TwoStateUI::_twoStateLabels);
    type.Method("SetState1", &TwoStateUI::SetState1);
    type.Method("SetState2", &TwoStateUI::SetState2);
}

// A switch to the second state made before the start is kept. Otherwise the first look is applied
// here, and listeners hear of it as of any other switch.
void TwoStateUI::OnStart() {
    if (_currentState == UIStates::One) {
        SetState1();
    }
}

void TwoStateUI::Apply(UIStates state) {
    // During this event CurrentState() still gives the old state, while the argument is the new
    // one.
    OnStateWillChange(state);
    _currentState = state;
    const bool first = state == UIStates::One;
    // Switching off comes before switching on, so an object that is in both lists ends up active.
    // For Two, _activesOnState1 goes off and then _activesOnState2 comes on.
    SetAllActive(first ? _activesOnState2 : _activesOnState1, false);
    SetAllActive(first ? _activesOnState1 : _activesOnState2, true);
    for (const TwoStateImage& each : _twoStateImages) {
        each.image->SetColor(first ? each.colorOnState1 : each.colorOnState2);
    }
    for (const TwoStateLabel& each : _twoStateLabels) {
        each.label->SetColor(first ? each.colorOnState1 : each.colorOnState2);
    }
}

// The button follows switches made while this component is enabled; enabling it does not by itself
// bring the button up to date.
void TwoStateUvikButton::OnEnable() {
    OnStateWillChange.Add(this, &TwoStateUvikButton::FollowState);
}

void TwoStateUvikButton::OnDisable() {
    OnStateWillChange.Remove(this, &TwoStateUvikButton::FollowState);
}

void TwoStateUvikButton::FollowState(UIStates state) {
    Get<widgets::Button>()->SetEnabled(state == UIStates::One);
}

void UIElementGroupStateManager::Describe(engine::Type<UIElementGroupStateManager>& type) {
    type.Field("state", &UIElementGroupStateManager::_state);
    type.Field("enabledWhenOn", &UIElementGroupStateManager::_enabledWhenOn);
    type.Field("enabledWhenOff", &UIElementGroupStateManager::_enabledWhenOff);
    type.Method("SetState", &UIElementGroupStateManager::SetState);
    type.Method("SetUp", &UIElementGroupStateManager::SetUp);
}

// Setting the state it already has does nothing and raises no event.
void UIElementGroupStateManager::SetState(bool state) {
    if (state != _state) {
        Apply(state);
    }
}

void UIElementGroupStateManager::Apply(bool state) {
    SetAllActive(_enabledWhenOn, state);
    // This call has the last word on an object that is in both lists: with state true it ends
    // inactive.
    SetAllActive(_enabledWhenOff, !state);
    // Listeners find the objects already switched, but State() returns the old value until they
    // are done.
    OnStateChanged(state);
    _state = state;
}

// _state is left alone, so that OnEnable can bring the same group back through SetUp.
void UIElementGroupStateManager::OnDisable() {
    SetAllActive(_enabledWhenOn, false);
    SetAllActive(_enabledWhenOff, false);
}

void ButtonProcess::Describe(engine::Type<ButtonProcess>& type) {
    type.Field("label", &ButtonProcess::_label).Required();
    type.Field("loading", &ButtonProcess::_loading).Required();
    type.Field("idleLabelColor", &ButtonProcess::_idleLabelColor);
    type.Field("processingLabelColor", &ButtonProcess::_processingLabelColor);
}

// Nothing here ends the busy state by itself: the caller has to pass false for the button to be
// enabled again.
void ButtonProcess::SetProcessing(bool processing) {
    ShowProcessing(processing);
    Get<widgets::Button>()->SetEnabled(!processing);
}

// OnCreate calls this alone, which gives the idle look without touching whether the button is
// enabled.
void ButtonProcess::ShowProcessing(bool processing) {
    _loading->SetActive(processing);
    _label->SetColor(processing ? _processingLabelColor : _idleLabelColor);
}

const std::string& ButtonProcess::Text() const {
    return _label->Text();
}

void ButtonProcess::SetText(const std::string& text) {
    _label->SetText(text);
}

void CenteredSelector::Describe(engine::Type<CenteredSelector>& type) {
    type.Field("mainObject", &CenteredSelector::_mainObject).Required();
    type.Field("centeredObject", &CenteredSelector::_centeredObject).Required();
    type.Field("isCentered", &CenteredSelector::_isCentered);
}

// The flag has to change together with the objects, since ActiveObject() goes by it. A value set
// in the scene is not applied to the objects until this is called.
void CenteredSelector::SetCenter(bool centered) {
    _mainObject->SetActive(!centered);
    _centeredObject->SetActive(centered);
    _isCentered = centered;
}

void UITweenerControl::Describe(engine::Type<UITweenerControl>& type) {
    type.Field("playOnEnable", &UITweenerControl::_playOnEnable);
}

void UITweenerControl::OnEnable() {
    if (_playOnEnable) {
        for (widgets::Tweener* tweener : Owner().GetAll<widgets::Tweener>()) {
            tweener->Restart();
        }
    }
}

}  // namespace quorrel
