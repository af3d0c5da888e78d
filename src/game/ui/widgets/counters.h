#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// Counts the label on its object towards a value. A count advances by one physics step each frame, so it goes on
/// while the game is paused.
template <class Number>
class Counter : public engine::Component {
public:
    /// From the value shown, or with `resetGoal` from 0. At the end an extra value other than 0 follows after " + ".
    /// Does nothing if it already runs to that value, or rests on it.
    void SetValue(Number value, float animationTime, int64_t extraValue = 0, bool resetGoal = false);
    /// A count that is under way goes on.
    void SetNonAnimatedValue(Number value);
    bool Animating() const { return _animating; }
    /// With the value as {0}. Empty is the counter's default form.
    void SetStringFormat(std::string format) { _stringFormat = std::move(format); }
    std::string FormattedString(Number value) const;

protected:
    virtual Number Between(Number start, Number goal, float fraction) const = 0;
    virtual std::string DefaultText(Number value) const = 0;

    std::string _stringFormat;

private:
    void OnUpdate() override;
    void ShowText(const std::string& text);

    Number _currentValue = 0;
    Number _goalValue = 0;
    Number _extraValue = 0;
    Number _startValue = 0;
    float _animationTime = 0.0f;  // seconds
    float _currentAnimationTime = 0.0f;
    bool _animating = false;
    bool _showsValue = false;
};

extern template class Counter<int64_t>;
extern template class Counter<float>;

/// Whole amounts, eased, and by default in the short form for large ones.
class AnimatedNumericalText : public Counter<int64_t> {
public:
    static void Describe(engine::Type<AnimatedNumericalText>& type);

private:
    int64_t Between(int64_t start, int64_t goal, float fraction) const override;
    std::string DefaultText(int64_t value) const override;
};

/// Fractions, at an even pace.
class AnimatedFractionalNumericalText : public Counter<float> {
public:
    static void Describe(engine::Type<AnimatedFractionalNumericalText>& type);

private:
    float Between(float start, float goal, float fraction) const override;
    std::string DefaultText(float value) const override;
};

/// Shows a number with a label for each digit, the units first. One that is too long shows as all nines.
class SplitDigitUILabel : public engine::Component {
public:
    static void Describe(engine::Type<SplitDigitUILabel>& type);

    int Value() const { return _value; }
    void SetValue(int value);

private:
    std::vector<engine::Ref<widgets::Label>> _digits;
    int _value = 0;
};

}  // namespace quorrel
