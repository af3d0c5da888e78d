#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Tweener;
}  // namespace widgets

namespace quorrel {

/// The headshot reward bar: the headshots collected as lit units, a running reward boost with its time left, or the
/// wait until the bar comes back. It only reads the boost. While the clock is not trusted it says it is offline. While
/// it shows none of these it takes no room, so that the row it stands in does not reach over the screen's title.
class HeadshotBar : public engine::Component {
public:
    /// What the bar shows, as read from the boost.
    struct State {
        /// The bar has been introduced and the boost is on.
        bool introduced = false;
        bool boost = false;
        bool available = false;
        bool online = true;
        int headshots = 0;
        std::string boostTimeLeft;
        std::string waitTimeLeft;
    };

    static void Describe(engine::Type<HeadshotBar>& type);

    /// The state of the boost now.
    State ReadState() const;
    void UpdateUI();
    /// Shows a state; `UpdateUI` shows the present one.
    void Show(const State& state);
    void UpdateTime(const State& state);

    int PreviewIncrement() const { return _previewIncrement; }
    void SetPreviewIncrement(int increment) { _previewIncrement = increment; }
    bool PreviewingIncrement() const { return _previewingIncrement; }
    void SetPreviewingIncrement(bool previewing) { _previewingIncrement = previewing; }
    void ClearPreviewIncrement() { _previewIncrement = 0; }
    void FlashCoin();
    void ShowTip();

private:
    void OnStart() override;
    void OnUpdate() override;
    engine::Routine HideTipLater();

    std::vector<engine::Ref<engine::SceneObject>> _progressUnits;
    engine::Ref<engine::SceneObject> _headshotCoin;
    engine::Ref<engine::SceneObject> _bonusEnabledGroup;
    engine::Ref<engine::SceneObject> _headshotEnabledGroup;
    engine::Ref<engine::SceneObject> _waitingGroup;
    engine::Ref<widgets::Label> _bonusTimeLabel;
    engine::Ref<widgets::Label> _waitTimeLabel;
    engine::Ref<engine::SceneObject> _hole;
    engine::Ref<engine::SceneObject> _coinFlash;
    engine::Ref<engine::SceneObject> _tip;
    engine::Ref<engine::SceneObject> _labelOffline;
    int _previewIncrement = 0;
    bool _previewingIncrement = false;
    std::optional<int> _shownWidth;  // units
};

namespace Menu {

/// Introduces the headshot bar, and lights parts of the top bar while it is open.
class HeadshotTutorialPopup : public engine::Component {
public:
    static void Describe(engine::Type<HeadshotTutorialPopup>& type);

    void Show() { Owner().SetActive(true); }
    bool IsActive() const { return Owner().ActiveSelf(); }
    void OnDismiss() { Owner().SetActive(false); }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<engine::SceneObject>> _topBarFades;
};

}  // namespace Menu
}  // namespace quorrel
