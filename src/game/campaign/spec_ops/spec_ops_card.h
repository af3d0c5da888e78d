#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Picture;
class Tweener;
}  // namespace widgets

namespace quorrel {

class SpecialLevelData;

/// The photograph of one Spec Ops target on the strip, which makes and owns it. Its origin is its left edge.
class SpecOpsCard final : public engine::Component {
public:
    static void Describe(engine::Type<SpecOpsCard>& type);

    const engine::Ref<SpecialLevelData>& Data() const { return _data; }
    void SetData(SpecialLevelData& level);
    bool IsPictureReady() const;

    /// It looks won.
    bool Grayed() const { return _grayed; }
    void SetGrayed(bool grayed);
    /// The first makes it grow, and the others make room for that, or for its briefing too.
    void SetHightlight(bool on) { _hightlight = on; }
    void SetHightlightWidth(bool on) { _widthHightlight = on; }
    void SetHightlightTextWidth(bool on) { _widthTextHightlight = on; }
    /// The room that it takes on the strip.
    float Width() const;

    void ShowText();
    void ShowNextMission() { _nextMission->SetActive(true); }
    /// Crosses the target out.
    void Finish();
    void FadeOut();

private:
    void OnStart() override { _textBox->SetActive(false); }
    void OnUpdate() override;

    float _hightlightSize = 1;
    float _normalSize = 1;
    float _finishedSize = 1;
    float _normalWidth = 0;
    float _highlightWidth = 0;
    float _highlightTextWidth = 0;
    float _finishedWidth = 0;
    float _sizeSpeed = 1;  // the inverse of the smoothing's seconds
    engine::Ref<widgets::Picture> _idlePhoto;
    engine::Ref<widgets::Picture> _grayPhoto;
    engine::Ref<engine::SceneObject> _crossAnim;
    engine::Ref<engine::SceneObject> _textBox;
    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _briefing;
    engine::Ref<widgets::Tweener> _fade;
    engine::Ref<engine::SceneObject> _nextMission;

    engine::Ref<SpecialLevelData> _data;
    bool _hightlight = false;
    bool _widthHightlight = false;
    bool _widthTextHightlight = false;
    bool _grayed = false;
    float _scaleSpeed = 0;
};

/// The name of a city, before its cards on the strip.
class SpecOpsDivision final : public engine::Component {
public:
    static void Describe(engine::Type<SpecOpsDivision>& type);

    void SetTitle(std::string title);
    void FadeOut();

private:
    engine::Ref<widgets::Label> _title;
};

}  // namespace quorrel
