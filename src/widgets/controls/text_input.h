#pragma once

#include <string>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"
#include "widgets/localization.h"

namespace widgets {

class Label;
class Widget;

/// A field for text in any script, edited at its end. A click gives it the keyboard; Enter submits, and that or a press
/// elsewhere takes the keyboard away. Control characters are dropped, and markup is shown as typed.
class TextInput : public engine::Component, public PointerListener {
public:
    static void Describe(engine::Type<TextInput>& type);
    /// The one whose change or submission is being delivered, or none.
    static engine::Ref<TextInput> Current();
    /// The one that has the keyboard, or none.
    static engine::Ref<TextInput> Selected();

    engine::Callbacks Changed;
    engine::Callbacks Submitted;

    const std::string& Value() const { return _value; }
    /// Raises `Changed` on a real change.
    void SetValue(const std::string& value);
    /// In 16-bit units; 0 for none.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);

    bool IsSelected() const { return Selected() == this; }
    void SetSelected(bool selected);
    void Submit();
    /// What shows while it is empty.
    std::string Hint() const { return Localization::Get(_hint); }

    const engine::Ref<widgets::Label>& Label() const { return _label; }

private:
    void OnEnable() override { Show(); }
    void OnStart() override { Show(); }
    void OnDisable() override { SetSelected(false); }
    void OnUpdate() override;
    void OnClick() override { SetSelected(true); }
    void Edit();
    void Show();

    engine::Ref<widgets::Label> _label;
    engine::Ref<Widget> _caret;
    /// Active while it has the keyboard.
    engine::Ref<engine::SceneObject> _focus;
    std::string _value;
    TextKey _hint;
    int _limit = 0;
    float _blinkTime = 0.0f;  // seconds
    bool _notifying = false;
};

}  // namespace widgets
