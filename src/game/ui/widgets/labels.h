#pragma once

#include <optional>
#include <string>
#include <vector>

#include "widgets/label.h"

namespace quorrel {

/// A label that is as much of its first width as its text is of a maximum length.
class CustomSizeUILabel : public widgets::Label {
public:
    static void Describe(engine::Type<CustomSizeUILabel>& type);

    /// The width follows a frame later, or a frame after it is next enabled.
    void SetText(const std::string& text);
    float StartWidth();

private:
    void OnEnable() override;
    void RequestResize();
    engine::Routine Resize();

    int _maxTextCharCount = 20;
    std::optional<float> _startWidth;
    bool _hasPendingResize = false;
};

/// Stretches its object sideways with the length of a label's text.
class ShadowText : public engine::Component {
public:
    static void Describe(engine::Type<ShadowText>& type);

private:
    void OnUpdate() override;

    engine::Ref<widgets::Label> _targetLabel;
    float _sizeMultiplier = 1.0f;
    /// 0 for none.
    float _maxSize = 0.0f;
};

/// Puts the words that follow the game's name on the label of its object.
class VantorLogoLabel : public engine::Component {
private:
    void OnStart() override;
};

namespace Menu {

/// Shows the roomier of two layouts of a text when the text is long. Each group holds a label with a localiser.
class TextSizeSelector : public engine::Component {
public:
    static void Describe(engine::Type<TextSizeSelector>& type);

    void OnTextChanged();

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _groupBig;
    engine::Ref<engine::SceneObject> _groupSmall;
    int _sizeForBig = 0;
    engine::Ref<widgets::Label> _bigLabel;
    engine::Ref<widgets::Label> _smallLabel;
};

}  // namespace Menu
}  // namespace quorrel
