#pragma once

#include "engine/base/color.h"
#include "widgets/tween/tweener.h"

namespace widgets {

/// A tweener between two values.
template <class Value>
class ValueTweener : public Tweener {
public:
    const Value& From() const { return _from; }
    const Value& To() const { return _to; }
    void SetFrom(const Value& from) { _from = from; }
    void SetTo(const Value& to) { _to = to; }

    /// Plays from the object's present value: `object.GetOrAdd<AlphaTweener>()->PlayTo(0.0f, seconds)`.
    void PlayTo(const Value& to, float seconds) {
        _from = Present();
        _to = to;
        SetDuration(seconds);
        SetStyle(Style::Once);
        Restart();
    }

    virtual Value Present() const = 0;

protected:
    ValueTweener(const Value& from, const Value& to) : _from(from), _to(to) {}

    template <class Derived>
    static void DescribeValues(engine::Type<Derived>& type);

    virtual void Set(const Value& value) = 0;
    void Apply(float fraction) final { Set(_from + (_to - _from) * fraction); }

private:
    Value _from;
    Value _to;
};

/// Of the widget on its object, and so of all below it.
class AlphaTweener : public ValueTweener<float> {
public:
    static void Describe(engine::Type<AlphaTweener>& type);
    AlphaTweener() : ValueTweener(0.0f, 1.0f) {}
    float Present() const override;

private:
    void Set(const float& alpha) override;
};

/// Of the widget on its object.
class ColorTweener : public ValueTweener<engine::Color> {
public:
    static void Describe(engine::Type<ColorTweener>& type);
    ColorTweener() : ValueTweener(engine::Colors::White, engine::Colors::White) {}
    engine::Color Present() const override;

private:
    void Set(const engine::Color& color) override;
};

/// Local. For an anchored widget use `SlideTweener`.
class PositionTweener : public ValueTweener<engine::Vector3> {
public:
    static void Describe(engine::Type<PositionTweener>& type);
    PositionTweener() : ValueTweener({}, {}) {}
    engine::Vector3 Present() const override { return Owner().LocalPosition(); }

private:
    void Set(const engine::Vector3& position) override { Owner().SetLocalPosition(position); }
};

/// Moves the widget on its object by an offset from wherever it belongs.
class SlideTweener : public ValueTweener<engine::Vector2> {
public:
    static void Describe(engine::Type<SlideTweener>& type);
    SlideTweener() : ValueTweener({}, {}) {}
    engine::Vector2 Present() const override;

private:
    void Set(const engine::Vector2& offset) override;
};

/// Local Euler degrees, blended as numbers, so that 0 to 360 is a whole turn.
class RotationTweener : public ValueTweener<engine::Vector3> {
public:
    static void Describe(engine::Type<RotationTweener>& type);
    RotationTweener() : ValueTweener({}, {}) {}
    engine::Vector3 Present() const override { return Owner().LocalEulerAngles(); }

private:
    void Set(const engine::Vector3& degrees) override { Owner().SetLocalEulerAngles(degrees); }
};

class ScaleTweener : public ValueTweener<engine::Vector3> {
public:
    static void Describe(engine::Type<ScaleTweener>& type);
    ScaleTweener() : ValueTweener(engine::Vector3(1.0f), engine::Vector3(1.0f)) {}
    engine::Vector3 Present() const override { return Owner().LocalScale(); }

private:
    void Set(const engine::Vector3& scale) override { Owner().SetLocalScale(scale); }
};

}  // namespace widgets
