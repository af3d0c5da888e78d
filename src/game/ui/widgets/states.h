#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Widget;
}  // namespace widgets

namespace quorrel {

enum class UIStates { One = 0, Two = 1 };

/// Switches objects and colours between two looks. It starts in the first, unless it has been switched before.
class TwoStateUI : public engine::Component {
public:
    struct TwoStateImage {
        static void Describe(engine::Type<TwoStateImage>& type);

        engine::Ref<widgets::Widget> image;
        engine::Color colorOnState1 = engine::Colors::White;
        engine::Color colorOnState2 = engine::Colors::White;
    };

    struct TwoStateLabel {
        static void Describe(engine::Type<TwoStateLabel>& type);

        engine::Ref<widgets::Label> label;
        engine::Color colorOnState1 = engine::Colors::White;
        engine::Color colorOnState2 = engine::Colors::White;
    };

    static void Describe(engine::Type<TwoStateUI>& type);

    /// Also when the state is set to the one that it has.
    engine::Event<UIStates> OnStateWillChange;

    UIStates CurrentState() const { return _currentState; }
    /// Changes nothing that shows.
    void SetCurrentState(UIStates state) { _currentState = state; }
    void SetState1() { Apply(UIStates::One); }
    void SetState2() { Apply(UIStates::Two); }

protected:
    void OnStart() override;

private:
    void Apply(UIStates state);

    std::vector<engine::Ref<engine::SceneObject>> _activesOnState1;
    std::vector<engine::Ref<engine::SceneObject>> _activesOnState2;
    std::vector<TwoStateImage> _twoStateImages;
    std::vector<TwoStateLabel> _twoStateLabels;
    UIStates _currentState = UIStates::One;
};

/// The button on its object is enabled in the first state only.
class TwoStateUvikButton : public TwoStateUI {
private:
    void OnEnable() override;
    void OnDisable() override;
    void FollowState(UIStates state);
};

/// Shows one of two groups of objects, and neither while it is disabled.
class UIElementGroupStateManager : public engine::Component {
public:
    static void Describe(engine::Type<UIElementGroupStateManager>& type);

    engine::Event<bool> OnStateChanged;

    bool State() const { return _state; }
    void SetState(bool state);
    /// Applies the present state again, event and all.
    void SetUp() { Apply(_state); }

private:
    void OnEnable() override { SetUp(); }
    void OnDisable() override;
    void Apply(bool state);

    bool _state = false;
    std::vector<engine::Ref<engine::SceneObject>> _enabledWhenOn;
    std::vector<engine::Ref<engine::SceneObject>> _enabledWhenOff;
};

/// Gives the button on its object a busy state.
class ButtonProcess : public engine::Component {
public:
    static void Describe(engine::Type<ButtonProcess>& type);

    void SetProcessing(bool processing);
    const std::string& Text() const;
    void SetText(const std::string& text);

private:
    void OnCreate() override { ShowProcessing(false); }
    void ShowProcessing(bool processing);

    engine::Ref<widgets::Label> _label;
    engine::Ref<engine::SceneObject> _loading;
    engine::Color _idleLabelColor = engine::Colors::White;
    engine::Color _processingLabelColor = engine::Colors::White;
};

/// Shows either the usual or the centred form of an element.
class CenteredSelector : public engine::Component {
public:
    static void Describe(engine::Type<CenteredSelector>& type);

    void SetCenter(bool centered);
    engine::Ref<engine::SceneObject> ActiveObject() const { return _isCentered ? _centeredObject : _mainObject; }
    void SetActive(bool active) { Owner().SetActive(active); }

private:
    engine::Ref<engine::SceneObject> _mainObject;
    engine::Ref<engine::SceneObject> _centeredObject;
    bool _isCentered = false;
};

/// Restarts the tweeners of its object each time that it is enabled.
class UITweenerControl : public engine::Component {
public:
    static void Describe(engine::Type<UITweenerControl>& type);

private:
    void OnEnable() override;

    bool _playOnEnable = true;
};

}  // namespace quorrel
