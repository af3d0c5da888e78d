/*
 * Counts a label towards a number over time, and shows whole numbers digit by digit. SetValue only
 * records the start, the goal and the duration; OnUpdate then does the stepping and passes each
 * number on the way to SetNonAnimatedValue, which stores it and writes it to the label. The two
 * derived counters supply the curve between start and goal and the text used when no format is
 * set. SplitDigitUILabel stands apart from this and changes its labels at once.
 */
#include "game/ui/widgets/counters.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/utils/big_numbers.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<AnimatedNumericalText, AnimatedFractionalNumericalText, SplitDigitUILabel> registered;

template <class Number>
void Counter<Number>::SetValue(Number value, float animationTime, int64_t extraValue, bool resetGoal) {
    if (resetGoal) {
        _currentValue = 0;
    } else if (value == (_animating ? _goalValue : _currentValue) && (_animating || _showsValue)) {
        // While counting, the new value is compared with the goal, and at rest with the current
        // value. `_showsValue` lets a first SetValue(0) through: `_currentValue` is 0 already, but
        // nothing has been written to the label yet.
        return;
    }
    _animationTime = animationTime;
    _animating = true;
    _goalValue = value;
    _extraValue = static_cast<Number>(extraValue);
    // In mid-count `_currentValue` holds the last step, so a new goal carries on from there
    // without a jump.
    _startValue = _currentValue;
    _currentAnimationTime = 0.0f;
}

template <class Number>
void Counter<Number>::SetNonAnimatedValue(Number value) {
    _currentValue = value;
    ShowText(FormattedString(value));
}

template <class Number>
std::string Counter<Number>::FormattedString(Number value) const {
    return _stringFormat.empty() ? DefaultText(value) : engine::Format(_stringFormat, value);
}

template <class Number>
void Counter<Number>::OnUpdate() {
    if (!_animating) {
        return;
    }
    _currentAnimationTime += engine::Time::PhysicsStepSeconds;
    // With a time of 0 or less the first step fails this test and goes straight to the goal, so
    // the division below never sees 0.
    if (_currentAnimationTime < _animationTime) {
        SetNonAnimatedValue(Between(_startValue, _goalValue, _currentAnimationTime / _animationTime));
        return;
    }
    // Taken from the goal, not from Between, whose float arithmetic cannot hold every int64_t
    // above 16,777,216 exactly.
    _currentValue = _goalValue;
    _animating = false;
    // Both parts go through the format: goal 50 and extra 5 with "{0} pts" give "50 pts + 5 pts".
    ShowText(FormattedString(_goalValue) + (_extraValue != 0 ? " + " + FormattedString(_extraValue) : ""));
}

template <class Number>
void Counter<Number>::ShowText(const std::string& text) {
    Get<widgets::Label>()->SetText(text);
    _showsValue = true;
}

// The member bodies are in this file and the header declares these two instantiations extern, so a
// counter of another number type needs a line in both places.
template class Counter<int64_t>;
template class Counter<float>;

void AnimatedNumericalText::Describe(engine::Type<AnimatedNumericalText>& type) {
    type.Field("stringFormat", &AnimatedNumericalText::_stringFormat);
}

int64_t AnimatedNumericalText::Between(int64_t start, int64_t goal, float fraction) const {
    constexpr float ArrivalSlope = 0.8f;
    const float square = fraction * fraction;
    const float cube = square * fraction;
    const float value = static_cast<float>(start) * (2.0f * cube - 3.0f * square + 1.0f) +
                        static_cast<float>(goal) * (3.0f * square - 2.0f * cube) + ArrivalSlope * (square - cube);
    return engine::ToLong(value);
}

std::string AnimatedNumericalText::DefaultText(int64_t value) const {
    return BigNumberFormatting::LongFormattingExtension::FormattedString(value);
}

void AnimatedFractionalNumericalText::Describe(engine::Type<AnimatedFractionalNumericalText>& type) {
    type.Field("stringFormat", &AnimatedFractionalNumericalText::_stringFormat);
}

float AnimatedFractionalNumericalText::Between(float start, float goal, float fraction) const {
    return start + (goal - start) * fraction;
}

std::string AnimatedFractionalNumericalText::DefaultText(float value) const {
    return engine::ToText(value);
}

void SplitDigitUILabel::Describe(engine::Type<SplitDigitUILabel>& type) {
    type.Field("digits", &SplitDigitUILabel::_digits).Required();
}

void SplitDigitUILabel::SetValue(int value) {
    // Kept as given, so Value() can return a negative or too long number that the labels do not
    // show.
    _value = value;
    std::string text = std::to_string(std::max(value, 0));
    if (text.size() > _digits.size()) {
        text.assign(_digits.size(), '9');
    }
    for (size_t place = 0; place < _digits.size(); ++place) {
        // Counts from the end of the text, and places without a digit get "0". With four labels 42
        // sets "2", "4", "0", "0"; 12345 has become "9999" above.
        _digits[place]->SetText(place < text.size() ? text.substr(text.size() - 1 - place, 1) : "0");
    }
}

}  // namespace quorrel
