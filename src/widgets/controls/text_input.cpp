#include "widgets/controls/text_input.h"

#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/label.h"
#include "widgets/reporting.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

constexpr float BlinkSeconds = 1.0f;
constexpr float CaretGap = 2.0f;
/// Bounds a field that has no limit of its own against a huge paste.
constexpr int MaxLength = 1000;

const engine::Registered<TextInput> registered;

engine::Ref<TextInput> selected;

std::string Cleaned(const std::string& text, int limit) {
    std::u32string codes = engine::ToUtf32(text);
    std::erase_if(codes, [](char32_t code) { return code < U' ' || code == 0x7F; });
    return engine::Substring(engine::ToUtf8(codes), 0, limit > 0 ? limit : MaxLength);
}

}  // namespace

void TextInput::Describe(engine::Type<TextInput>& type) {
    type.Field("label", &TextInput::_label).Required();
    type.Field("caret", &TextInput::_caret);
    type.Field("focus", &TextInput::_focus);
    type.Field("value", &TextInput::_value);
    type.Field("hint", &TextInput::_hint);
    type.Field("limit", &TextInput::_limit);
    type.Field("onChange", &TextInput::Changed);
    type.Field("onSubmit", &TextInput::Submitted);
    type.Method("SetValue", &TextInput::SetValue);
    type.Method("SetSelected", &TextInput::SetSelected);
    type.Method("Submit", &TextInput::Submit);
}

engine::Ref<TextInput> TextInput::Current() {
    return Reporting<TextInput>::Current();
}

engine::Ref<TextInput> TextInput::Selected() {
    return selected;
}

void TextInput::SetValue(const std::string& value) {
    std::string cleaned = Cleaned(value, _limit);
    if (cleaned != _value) {
        _value = std::move(cleaned);
        Show();
        Reporting<TextInput>::RaiseOnce(*this, Changed, _notifying);
    }
}

void TextInput::SetCharacterLimit(int limit) {
    _limit = limit;
    SetValue(_value);
}

void TextInput::SetSelected(bool select) {
    if (select == IsSelected()) {
        return;
    }
    if (select && selected) {
        selected->SetSelected(false);
    }
    selected = select ? this : nullptr;
    engine::Input::SetEditingText(select);
    Show();
}

void TextInput::Submit() {
    SetSelected(false);
    Reporting<TextInput>::Raise(*this, Submitted);
}

void TextInput::OnUpdate() {
    if (!IsSelected()) {
        return;
    }
    _blinkTime += engine::Time::RealDelta();
    Edit();
    if (_caret) {
        _caret->SetAlpha(engine::Repeat(_blinkTime, BlinkSeconds) < BlinkSeconds / 2.0f ? 1.0f : 0.0f);
    }
    if (engine::Input::WentDown(engine::Key::Enter)) {
        Submit();
    }
}

void TextInput::Edit() {
    const auto erased = static_cast<size_t>(engine::Input::Presses(engine::Key::Backspace));
    if (erased > 0 || !engine::Input::TypedText().empty()) {
        std::u32string codes = engine::ToUtf32(_value);
        codes.resize(codes.size() - std::min(codes.size(), erased));
        SetValue(engine::ToUtf8(codes) + engine::Input::TypedText());
    }
}

void TextInput::Show() {
    if (!_label) {
        return;
    }
    _blinkTime = 0.0f;
    const bool hinting = _value.empty() && !IsSelected();
    _label->SetMarkup(false);
    _label->SetColor(Theme::Current().Color(hinting ? "faint" : "text"));
    if (hinting) {
        _label->SetKey(_hint.key);
    } else {
        _label->SetText(_value);
    }
    // What is being typed is at the end, so that is the part to keep in view.
    for (std::u32string tail = engine::ToUtf32(_value); IsSelected() && !tail.empty() && _label->Overflows();) {
        _label->SetText(engine::ToUtf8(tail.erase(0, 1 + tail.size() / 16)));
    }
    if (_focus) {
        _focus->SetActive(IsSelected());
    }
    if (_caret) {
        _caret->Owner().SetActive(IsSelected());
        _caret->Owner().SetPosition(
            _label->Owner().TransformPoint({_label->EndOfText().x + CaretGap, _label->EndOfText().y, 0.0f}));
    }
}

}  // namespace widgets
