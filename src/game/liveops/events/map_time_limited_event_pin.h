#pragma once

#include "engine/scene/component.h"

namespace engine {
class Texture;
}

namespace widgets {
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {

class TimeLimitedEventInteractor;

/// The current time-limited event's pin on the campaign map: its title, its picture, the time its sub-event has left
/// and, until the player first opens the event, a hint. The city's `Menu.Region` decides when it shows.
class MapTimeLimitedEventPin final : public engine::Component {
public:
    static void Describe(engine::Type<MapTimeLimitedEventPin>& type);

    void UpdateUI();
    void UpdateHint();
    void UpdateTimer();
    void OnEventChanged() { UpdateUI(); }

    engine::Ref<engine::Texture> TexturePin() const;
    void SetTexturePin(engine::Ref<engine::Texture> texture);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    engine::Ref<widgets::Label> _labelTimeLeft;
    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<widgets::Label> _labelHint;
    engine::Ref<engine::SceneObject> _hint;
    engine::Ref<widgets::Picture> _texturePin;

    engine::Ref<TimeLimitedEventInteractor> _interactor;
};

}  // namespace quorrel
