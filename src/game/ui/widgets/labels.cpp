/*
 * Adapts labels and the objects around them to the length of a text. CustomSizeUILabel sets its
 * own width one frame after a change, ShadowText measures its target again on each update, and
 * TextSizeSelector switches between two groups when a localiser reports a new text.
 * VantorLogoLabel only fills in a localised text when it starts.
 */
#include "game/ui/widgets/labels.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "widgets/localizer.h"

namespace quorrel {

const engine::Registered<CustomSizeUILabel, ShadowText, VantorLogoLabel, Menu::TextSizeSelector> registered;

void CustomSizeUILabel::Describe(engine::Type<CustomSizeUILabel>& type) {
    type.Base<Label>();
    type.Field("maxTextCharCount", &CustomSizeUILabel::_maxTextCharCount);
}

void CustomSizeUILabel::SetText(const std::string& text) {
    Label::SetText(text);
    RequestResize();
}

float CustomSizeUILabel::StartWidth() {
    // Measured once, before Resize first sets a width. Measured anew each time, a share of one
    // half would halve a width that had been halved already.
    if (!_startWidth) {
        _startWidth = Size().x;
    }
    return *_startWidth;
}

void CustomSizeUILabel::OnEnable() {
    Label::OnEnable();
    if (_hasPendingResize) {
        RequestResize();
    }
}

void CustomSizeUILabel::RequestResize() {
    // Set before the test, so that a request made while the object is inactive is taken up by
    // OnEnable. Only the end of Resize clears it.
    _hasPendingResize = true;
    if (Owner().IsActive()) {
        Start(Resize());
    }
}

engine::Routine CustomSizeUILabel::Resize() {
    // The text is read after the wait, so several changes within one frame all end at the width
    // for the last text.
    co_await engine::NextFrame();
    const auto length = static_cast<float>(engine::TextLength(Text()));
    // With a first width of 200 and a maximum of 20, 5 characters give 0.25 and a width of 50.
    // Longer texts stop at the full width; an empty text, or a maximum of 0 or less, gives 0.
    const float share = _maxTextCharCount > 0 ? engine::Clamp01(length / static_cast<float>(_maxTextCharCount)) : 0.0f;
    SetWidth(static_cast<int>(StartWidth() * share));
    _hasPendingResize = false;
}

void ShadowText::Describe(engine::Type<ShadowText>& type) {
    type.Field("targetLabel", &ShadowText::_targetLabel).Required();
    type.Field("sizeMultiplier", &ShadowText::_sizeMultiplier);
    type.Field("maxSize", &ShadowText::_maxSize);
}

void ShadowText::OnUpdate() {
    engine::Vector3 scale = Owner().LocalScale();
    // Only x changes. 12 characters at a multiplier of 0.1 give 1.2, which a `_maxSize` of 1 cuts
    // to 1.
    scale.x = static_cast<float>(engine::TextLength(_targetLabel->Text())) * _sizeMultiplier;
    if (_maxSize != 0.0f) {
        scale.x = std::min(scale.x, _maxSize);
    }
    Owner().SetLocalScale(scale);
}

void VantorLogoLabel::OnStart() {
    Get<widgets::Label>()->SetText(engine::ToUpper(widgets::Localization::Get("GameSuffix")));
}

namespace Menu {

void TextSizeSelector::Describe(engine::Type<TextSizeSelector>& type) {
    type.Field("groupBig", &TextSizeSelector::_groupBig).Required();
    type.Field("groupSmall", &TextSizeSelector::_groupSmall).Required();
    type.Field("sizeForBig", &TextSizeSelector::_sizeForBig);
}

void TextSizeSelector::OnCreate() {
    // OnTextChanged keeps one group inactive, so the search has to include inactive objects.
    _bigLabel = _groupBig->GetInChildren<widgets::Label>(engine::Inactive::Include);
    _smallLabel = _groupSmall->GetInChildren<widgets::Label>(engine::Inactive::Include);
    for (const widgets::Label* label : {_bigLabel, _smallLabel}) {
        label->Get<widgets::Localizer>()->TextChanged.Add(this, &TextSizeSelector::OnTextChanged);
    }
    // Called once directly, so that the layout fits before any change is reported.
    OnTextChanged();
}

void TextSizeSelector::OnTextChanged() {
    // The length comes from the label on display, the small one unless the big one is active. A
    // text of exactly `_sizeForBig` characters counts as long.
    const widgets::Label* shown = _bigLabel->IsActiveAndEnabled() ? _bigLabel : _smallLabel;
    const bool big = engine::TextLength(shown->Text()) >= _sizeForBig;
    _groupBig->SetActive(big);
    _groupSmall->SetActive(!big);
}

}  // namespace Menu
}  // namespace quorrel
