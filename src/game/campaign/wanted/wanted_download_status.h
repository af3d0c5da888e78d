#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
class ProgressBar;
}  // namespace widgets

namespace quorrel {
namespace Wanted {
class WantedCardData;
}

/// How far the most-wanted bundles have come: shown only while a card is set and they are not on the device, with a
/// bar, or the kind of error that stopped them.
class WantedDownloadStatus : public engine::Component {
public:
    static void Describe(engine::Type<WantedDownloadStatus>& type);

    void SetSelectedCard(engine::Ref<Wanted::WantedCardData> card);
    bool ErrorShowing() const;
    /// Both counts in the unit that the total calls for; empty for a negative one.
    static std::string FormatBytes(int64_t available, int64_t total);

private:
    void OnUpdate() override { Redraw(); }
    void Redraw();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::SceneObject> _progressRoot;
    engine::Ref<widgets::ProgressBar> _progressBar;
    engine::Ref<widgets::Label> _progressLabel;
    engine::Ref<engine::SceneObject> _errorRoot;
    engine::Ref<widgets::Label> _errorNoConnectionLabel;
    engine::Ref<widgets::Label> _errorDownloadLabel;
    engine::Ref<Wanted::WantedCardData> _selectedCard;
};

}  // namespace quorrel
