/*
 * Edits one line of text with the keyboard and shows it through a label. While the field is
 * selected, `OnUpdate` reads the keys, and what they do comes down to moving the caret and anchor
 * or to `Replace`, through which changes by key, paste and code all pass. Both end in `Show`,
 * which lays out the visible part, the caret and the selection. Positions count whole characters,
 * so the UTF-8 value is converted to UTF-32 for indexing, while the limit counts 16-bit units.
 */
#include "widgets/controls/text_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// Shared by all fields, so that one at most has the keyboard; `SetSelected` is the one place that
// changes it.
engine::Ref<TextInput> selected;

/// A paste reads this many characters at most for each 16-bit unit that the field has room for: enough for a text
/// with a line break, even a carriage return and a line feed, after every character.
constexpr size_t ReadPerUnit = 3;

/// What fits into `room` 16-bit units, without control characters. It reads no further than that needs, so that a
/// huge paste costs what a short one does.
std::u32string Cleaned(std::string_view text, int room) {
    std::u32string codes;
    // A negative room counts as none. Room for 10 units allows 30 characters to be read, and
    // skipped control characters use up this budget but no room.
    size_t budget = ReadPerUnit * static_cast<size_t>(std::max(room, 0));
    for (size_t offset = 0; offset < text.size() && budget > 0; --budget) {
        const char32_t code = engine::NextCodePoint(text, offset);
        if (code < U' ' || code == 0x7F) {
            continue;
        }
        // A character above 0xFFFF takes two units. If one is left, the text ends there: the pair
        // isn't split, and no later, smaller character slips in.
        const int units = code > 0xFFFF ? 2 : 1;
        if (units > room) {
            break;
        }
        room -= units;
        codes += code;
    }
    return codes;
}

}  // namespace

void TextInput::Describe(engine::Type<TextInput>& type) {
    type.Field("label", &TextInput::_label).Required();
    type.Field("caret", &TextInput::_caretMark);
    type.Field("selection", &TextInput::_selection);
    type.Field("focus", &TextInput::_focus);
    type.Field("value", &TextInput::_value);
    type.Field("hint", &TextInput::_hint);
    type.Field("limit", &TextInput::_limit);
    type.Field("selectAllOnFocus", &TextInput::_selectAllOnFocus);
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
    // Selects the whole old text, so that `Replace` swaps all of it, applies the limit and leaves
    // the caret at the end.
    _anchor = 0;
    _caret = static_cast<int>(engine::ToUtf32(_value).size());
    Replace(value);
}

void TextInput::SetCharacterLimit(int limit) {
    _limit = limit;
    // Setting the value again cuts a text that is too long for the new limit, and raises `Changed`
    // if that shortens it.
    SetValue(_value);
}

std::string TextInput::SelectedText() const {
    const std::u32string codes = engine::ToUtf32(_value);
    const auto [low, high] = std::minmax(_anchor, _caret);
    return engine::ToUtf8(std::u32string_view(codes).substr(low, high - low));
}

void TextInput::SetSelected(bool select) {
    // Also lets `OnDisable` run on a field without the keyboard, which would otherwise end text
    // editing for the field that has it.
    if (select == IsSelected()) {
        return;
    }
    if (select && selected) {
        // The old field goes first, because its call switches text editing off and clears
        // `selected`; both are then set for this one.
        selected->SetSelected(false);
    }
    selected = select ? this : nullptr;
    engine::Input::SetEditingText(select);
    if (select && _selectAllOnFocus) {
        SelectAll();
    }
    Show();
}

void TextInput::Submit() {
    Reporting<TextInput>::Raise(*this, Submitted);
}

void TextInput::OnUpdate() {
    if (!IsSelected()) {
        return;
    }
    _blinkTime += engine::Time::RealDelta();
    // Follows the blink time, which an edit or caret move resets through `Show`, so the caret is
    // visible right after a key.
    Edit();
    if (_caretMark) {
        _caretMark->SetAlpha(engine::Repeat(_blinkTime, BlinkSeconds) < BlinkSeconds / 2.0f ? 1.0f : 0.0f);
    }
    // The field keeps the keyboard, so that the next line can follow at once.
    if (engine::Input::WentDown(engine::Key::Enter)) {
        // Comes after `Edit`, so that characters typed in the same frame are part of what is
        // submitted.
        Submit();
    }
}

void TextInput::Edit() {
    using engine::Key;
    using engine::Input::Presses;
    using engine::Input::WentDown;
    const bool extend = engine::Input::IsHeld(Key::Shift);
    const int length = static_cast<int>(engine::ToUtf32(_value).size());
    const auto [low, high] = std::minmax(_anchor, _caret);
    if (engine::Input::IsHeld(Key::Control)) {
        if (WentDown(Key::A)) {
            SelectAll();
        }
        if ((WentDown(Key::C) || WentDown(Key::X)) && HasSelection()) {
            // Copied before a cut removes it. With nothing selected, the clipboard keeps what it
            // has.
            engine::Input::SetClipboard(SelectedText());
            if (WentDown(Key::X)) {
                Replace("");
            }
        }
        if (WentDown(Key::V)) {
            Replace(engine::Input::Clipboard());
        }
    }
    if (const int steps = Presses(Key::Left); steps > 0) {
        // Without Shift, an arrow only drops a selection, going to its edge however many presses
        // there were: from 2 to 5, Left goes to 2 and Right to 5.
        Move(HasSelection() && !extend ? low : _caret - steps, extend);
    }
    if (const int steps = Presses(Key::Right); steps > 0) {
        Move(HasSelection() && !extend ? high : _caret + steps, extend);
    }
    if (WentDown(Key::Home)) {
        Move(0, extend);
    }
    if (WentDown(Key::End)) {
        Move(length, extend);
    }
    // A selection goes with the first press; each further one takes a character.
    for (const auto [key, direction] : {std::pair(Key::Backspace, -1), std::pair(Key::Delete, 1)}) {
        if (int presses = Presses(key); presses > 0) {
            if (HasSelection()) {
                Replace("");
                --presses;
            }
            if (presses > 0) {
                // Deletes by selecting: with the caret at 5, two presses of Backspace put the
                // anchor at 3, and characters 3 and 4 go. At either end of the text the clamp
                // leaves nothing to remove.
                _anchor = std::clamp(_caret + direction * presses, 0, static_cast<int>(engine::ToUtf32(_value).size()));
                Replace("");
            }
        }
    }
    if (!engine::Input::TypedText().empty()) {
        Replace(engine::Input::TypedText());
    }
}

void TextInput::Move(int caret, bool extend) {
    // Counts the length again, since an earlier key in the same frame may have changed the text.
    _caret = std::clamp(caret, 0, static_cast<int>(engine::ToUtf32(_value).size()));
    if (!extend) {
        _anchor = _caret;
    }
    Show();
}

void TextInput::SelectAll() {
    _anchor = 0;
    _caret = static_cast<int>(engine::ToUtf32(_value).size());
    Show();
}

void TextInput::Replace(const std::string& text) {
    std::u32string codes = engine::ToUtf32(_value);
    // `std::minmax` returns references, so `low` and `high` are the anchor and caret themselves.
    // Those may be assigned only after the last use of the pair, as is done below.
    const auto [low, high] = std::minmax(_anchor, _caret);
    codes.erase(low, high - low);
    // Measured after the selection is gone, which frees its room: a full field with a limit of 10
    // and 4 units selected takes 4 new ones.
    const int room = (_limit > 0 ? _limit : MaxLength) - engine::TextLength(engine::ToUtf8(codes));
    const std::u32string inserted = Cleaned(text, room);
    codes.insert(low, inserted);
    _caret = _anchor = low + static_cast<int>(inserted.size());
    std::string value = engine::ToUtf8(codes);
    const bool changed = value != _value;
    _value = std::move(value);
    Show();
    if (changed) {
        // Raised last, when value, caret and display agree, so a listener sees the finished edit.
        // Typing the same character over a selected one raises nothing.
        Reporting<TextInput>::RaiseOnce(*this, Changed, _notifying);
    }
}

float TextInput::XOf(const std::u32string& codes, int first, int index) const {
    // Measures by putting the text before `index` into the label, which replaces what is shown.
    // The caller has to restore it.
    _label->SetText(engine::ToUtf8(std::u32string_view(codes).substr(first, std::max(index - first, 0))));
    return _label->EndOfText().x;
}

void TextInput::Show() {
    if (!_label) {
        return;
    }
    _blinkTime = 0.0f;
    const bool hinting = _value.empty() && !IsSelected();
    _label->SetMarkup(false);
    _label->SetColor(Theme::Current().Color(hinting ? "faint" : "text"));
    if (_focus) {
        _focus->SetActive(IsSelected());
    }
    if (_caretMark) {
        _caretMark->Owner().SetActive(IsSelected());
    }
    if (_selection) {
        _selection->Owner().SetActive(IsSelected() && HasSelection());
    }
    if (hinting) {
        // Nothing is left to place, as a field that shows its hint isn't selected and its caret
        // and selection are off.
        _label->SetKey(_hint.key);
        return;
    }
    // Of a text too long for the field, show the part around the caret.
    const std::u32string codes = engine::ToUtf32(_value);
    int first = 0;
    int last = static_cast<int>(codes.size());
    const auto shown = [&] { return engine::ToUtf8(std::u32string_view(codes).substr(first, last - first)); };
    _label->SetText(_value);
    // Characters go from the front until the caret is reached, then from the back, so the caret
    // stays within the part shown. It ends at the latest when both ends meet at the caret. A field
    // without the keyboard keeps its whole text.
    while (IsSelected() && _label->Overflows() && (first < _caret || last > _caret)) {
        // Larger steps for longer text save layouts: 160 characters lose 11 at a time, fewer than
        // 16 lose one.
        const int step = 1 + (last - first) / 16;
        if (first < _caret) {
            first = std::min(_caret, first + step);
        } else {
            last = std::max(_caret, last - step);
        }
        _label->SetText(shown());
    }
    if (!IsSelected()) {
        return;
    }
    // Read before `XOf` changes the label's text, so that caret and selection share the height of
    // the part shown.
    const float y = _label->EndOfText().y;
    const auto point = [&](int index) {
        // The clamp ends a selection at the edge of the visible part when it runs on beyond it.
        return _label->Owner().TransformPoint({XOf(codes, first, std::clamp(index, first, last)), y, 0.0f});
    };
    if (_caretMark) {
        _caretMark->Owner().SetPosition(point(_caret) + engine::Vector3(CaretGap, 0.0f, 0.0f));
    }
    if (_selection && HasSelection()) {
        const auto [low, high] = std::minmax(_anchor, _caret);
        const engine::Vector3 left = point(low);
        _selection->Owner().SetPosition(left);
        _selection->SetWidth(static_cast<int>(std::round(point(high).x - left.x)));
    }
    // Puts back the visible part, which the measuring in `point` has replaced with a shorter
    // piece.
    _label->SetText(shown());
}

}  // namespace widgets
