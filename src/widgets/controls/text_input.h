#pragma once

#include <string>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"
#include "widgets/localization.h"

namespace widgets {

class Label;
class Widget;

/// A field for text in any script. A click gives it the keyboard, which it keeps until a press elsewhere: Enter submits
/// and the next line can be typed at once. The caret moves with the arrows, Home and End; Shift with them selects,
/// and so do Ctrl+A and, where the field asks for it, the focus itself. Ctrl+C, Ctrl+X and Ctrl+V go through the
/// clipboard. Control characters are dropped, markup is shown as typed, and what would pass the limit is left out.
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
    /// Whether gaining the keyboard selects the whole text, so that typing replaces it.
    void SetSelectAllOnFocus(bool select) { _selectAllOnFocus = select; }
    /// In characters from the start; the selection runs from its anchor to the caret.
    int Caret() const { return _caret; }
    std::string SelectedText() const;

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
    void Move(int caret, bool extend);
    /// Puts the text in place of the selection, as much of it as the limit leaves room for.
    void Replace(const std::string& text);
    void SelectAll();
    bool HasSelection() const { return _anchor != _caret; }
    void Show();
    /// Where a character's left edge falls, in the label's space, while `first` is the first one shown.
    float XOf(const std::u32string& codes, int first, int index) const;

    engine::Ref<widgets::Label> _label;
    engine::Ref<Widget> _caretMark;
    /// Stretched over the selection.
    engine::Ref<Widget> _selection;
    /// Active while it has the keyboard.
    engine::Ref<engine::SceneObject> _focus;
    std::string _value;
    TextKey _hint;
    int _limit = 0;
    int _caret = 0;
    int _anchor = 0;
    bool _selectAllOnFocus = false;
    float _blinkTime = 0.0f;  // seconds
    bool _notifying = false;
};

}  // namespace widgets
