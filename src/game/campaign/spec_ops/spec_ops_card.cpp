/*
 * Shows one target's photograph, text and state on the strip, and the city title before a group of
 * them. Callers set flags and the card follows: OnUpdate eases the scale towards the size that
 * they ask for, while the strip reads Width to place the neighbours. The picture is fetched in
 * OnUpdate too, not in SetData.
 */
#include "game/campaign/spec_ops/spec_ops_card.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/progress_level_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/text/letter.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

using widgets::Tweener;

const engine::Registered<SpecOpsCard, SpecOpsDivision> registered;

void SpecOpsCard::Describe(engine::Type<SpecOpsCard>& type) {
    type.Field("hightlightSize", &SpecOpsCard::_hightlightSize);
    type.Field("normalSize", &SpecOpsCard::_normalSize);
    type.Field("finishedSize", &SpecOpsCard::_finishedSize);
    type.Field("normalWidth", &SpecOpsCard::_normalWidth);
    type.Field("highlightWidth", &SpecOpsCard::_highlightWidth);
    type.Field("highlightTextWidth", &SpecOpsCard::_highlightTextWidth);
    type.Field("finishedWidth", &SpecOpsCard::_finishedWidth);
    type.Field("sizeSpeed", &SpecOpsCard::_sizeSpeed);
    type.Field("idlePhoto", &SpecOpsCard::_idlePhoto).Required();
    type.Field("grayPhoto", &SpecOpsCard::_grayPhoto).Required();
    type.Field("crossAnim", &SpecOpsCard::_crossAnim).Required();
    type.Field("textBox", &SpecOpsCard::_textBox).Required();
    type.Field("title", &SpecOpsCard::_title).Required();
    type.Field("briefing", &SpecOpsCard::_briefing).Required();
    type.Field("fade", &SpecOpsCard::_fade).Required();
    type.Field("nextMission", &SpecOpsCard::_nextMission).Required();
}

void SpecOpsCard::SetData(SpecialLevelData& level) {
    _data = &level;
    _title->SetText(widgets::StripMarkup(level.Title()));
    _briefing->SetText(level.BriefMenus());
    // A target already won starts out grey; the presentation undoes this when it wants to show the
    // win.
    SetGrayed(level.IsCompleted());
}

bool SpecOpsCard::IsPictureReady() const {
    return _idlePhoto->Texture() != nullptr;
}

void SpecOpsCard::SetGrayed(bool grayed) {
    _grayed = grayed;
    _idlePhoto->Owner().SetActive(!grayed);
    _grayPhoto->Owner().SetActive(grayed);
}

// The briefing's room wins over the highlight's, and both over the resting width. Growing has no
// say here, so SetHightlight by itself moves no neighbour.
float SpecOpsCard::Width() const {
    if (_widthTextHightlight) {
        return _highlightTextWidth;
    }
    if (_widthHightlight) {
        return _highlightWidth;
    }
    return _grayed ? _finishedWidth : _normalWidth;
}

void SpecOpsCard::ShowText() {
    _textBox->SetActive(true);
    for (Tweener* tweener : _textBox->GetAllInChildren<Tweener>()) {
        tweener->Restart();
    }
}

// Leaves _grayed as it is, so the card keeps its width and resting size when it is crossed out.
// The grey photograph needs at least one child.
void SpecOpsCard::Finish() {
    // The photograph's own cross gives way to the one that is stamped on.
    _grayPhoto->Owner().Children().front()->SetActive(false);
    _grayPhoto->Owner().SetActive(true);
    _idlePhoto->Get<Tweener>()->PlayForward();
    _crossAnim->SetActive(true);
}

void SpecOpsCard::FadeOut() {
    _fade->PlayReverse();
    _fade->ResetToBeginning();
}

void SpecOpsCard::OnUpdate() {
    const float resting = _grayed ? _finishedSize : _normalSize;
    // _scaleSpeed carries the velocity from frame to frame. A _sizeSpeed of 4 smooths over 0.25
    // seconds, and it must not be 0.
    const float scale = engine::SmoothDamp(Owner().LocalScale().x, _hightlight ? _hightlightSize : resting, _scaleSpeed,
                                           1 / _sizeSpeed, engine::Time::Delta());
    Owner().SetLocalScale(engine::Vector3(scale));
    // Tried again each frame until a texture arrives, which both photographs then share.
    if (_data && !IsPictureReady()) {
        _idlePhoto->SetTexture(_data->Picture());
        _grayPhoto->SetTexture(_idlePhoto->Texture());
    }
}

void SpecOpsDivision::Describe(engine::Type<SpecOpsDivision>& type) {
    type.Field("title", &SpecOpsDivision::_title).Required();
}

void SpecOpsDivision::SetTitle(std::string title) {
    _title->SetText(std::move(title));
}

void SpecOpsDivision::FadeOut() {
    if (Owner().IsActive()) {
        Get<Tweener>()->PlayForward();
    }
}

}  // namespace quorrel
