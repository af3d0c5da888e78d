#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

class AimHelper;
class WeaponData;

/// A numbered mark of the reticle.
class SightGradElement : public engine::Component {
public:
    static void Describe(engine::Type<SightGradElement>& type);

    float Value() const { return _value; }
    void SetValue(float value);

private:
    std::string _unit;
    bool _usePlus = false;
    engine::Ref<widgets::Label> _text;
    float _value = 0;
};

/// The scope's reticle. It turns range and wind into marks, readouts and the offset that a shot really takes, so that
/// a shot lands on the mark of the values shown. Without a weapon there are no marks and no offset.
class SightControl : public engine::Component {
public:
    static void Describe(engine::Type<SightControl>& type);

    /// A power of ten, doubled until fewer than `maxCount` steps fit into `base`. It is 0 where there is none.
    static float GetGradStepValue(float base, int maxCount);
    /// Rounds up to half a step. A step of 0 leaves the value as it is.
    static float DiscretizeTop(float value, float step);

    /// In pixels from the screen's centre.
    engine::Vector2 GetShootOffset() const;
    /// In the world's units; -1 is nothing in range.
    void SetCurrentDistance(float distance);
    /// As it is shown: rounded to the marks, and positive to the right.
    float Wind() const { return _currentWind; }
    void SetWind(float wind);
    float ZoomFactor() const { return _zoomFactor; }
    void SetZoomFactor(float zoom);

    /// The marker of where the shot will land.
    bool ShowHelper() const { return _aimHelperEnabled; }
    void SetShowHelper(bool show);
    void SetTargetInAim(bool inAim);

    /// Reads everything from the level again.
    void UpdateSight();
    /// Flashes the readouts once.
    void HighlightWindDistance();
    void DisableHighlights();

    /// The range, and the wind, that the reticle's radius stands for.
    float BaseDistanceValue() const;
    float BaseWindValue() const;
    float MaxZoomBaseDistance() const;
    float MaxZoomBaseWind() const;

private:
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;

    void OnEnable() override { UpdateSight(); }
    void OnUpdate() override;
    /// Of the shot, in the reticle's units.
    engine::Vector2 ImpactPoint() const;
    void UpdateHelper();
    void ShowHints(bool inAim) const;
    engine::Routine Highlight(Objects overlays);

    // The marks: sight_control_marks.cpp.
    void UpdateGradElements();
    void UpdateGradValues();
    void UpdateDistanceGradValues();
    void UpdateWindGradValues();

    engine::Ref<widgets::Label> _distance;
    engine::Ref<engine::SceneObject> _distanceGroup;
    engine::Ref<widgets::Label> _windRight;
    engine::Ref<widgets::Label> _windLeft;
    engine::Ref<engine::SceneObject> _windGroupRight;
    engine::Ref<engine::SceneObject> _windGroupLeft;
    engine::Ref<engine::SceneObject> _lineRight;
    engine::Ref<engine::SceneObject> _lineLeft;
    Objects _indicatorHighlights;  // the range's comes first
    Objects _redHints;
    Objects _greenHints;
    engine::Ref<engine::SceneObject> _vGrad;
    engine::Ref<engine::SceneObject> _hGrad;
    engine::Ref<engine::SceneObject> _vGradHalf;
    engine::Ref<engine::SceneObject> _hGradHalf;
    float _sightRadius = 0;
    int _vMaxCount = 0;
    int _hMaxCount = 0;
    float _viewOffset = 0;  // screen heights to one of the reticle's units
    engine::Ref<AimHelper> _aimHelper;

    Objects _hGrads;
    Objects _vGrads;
    Objects _hHalfGrads;
    Objects _vHalfGrads;
    engine::Ref<WeaponData> _weapon;
    float _zoomFactor = 1;
    float _currentDistance = 0;
    float _currentWind = 0;
    /// What the marks were built for.
    float _baseDistanceValue = 0;
    float _baseWindValue = 0;
    bool _hasWindMarks = false;
    /// The marks' steps at full zoom, to which the readouts are rounded.
    float _maxZoomVstep = 0;
    float _maxZoomHstep = 0;
    int _oldDistance = 0;
    bool _aimHelperEnabled = false;
    bool _lastAimState = false;
};

}  // namespace quorrel
