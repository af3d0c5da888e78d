#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Grid;
class Widget;
}  // namespace widgets

namespace quorrel::Menu {

class ClanBadgeButton;
class ClanBadgeHolder;

/// Where a clan's emblem is picked: a grid of every emblem that has a picture, in the order of `ClanEmblem`. It builds
/// the grid once, in its first frame, and keeps it for the rest of its life. A tap dismisses it and names the emblem.
class ClanEditBadgePopup : public PopupWindow {
public:
    static void Describe(engine::Type<ClanEditBadgePopup>& type);

    /// The chosen emblem's name.
    std::function<void(const std::string&)> onBadgeClicked;

    const std::vector<engine::Ref<ClanBadgeButton>>& BadgeButtons() const { return _badgeButtonInstances; }
    /// Gives button i the picture of the emblem i + 1, the first being `None`, which has none.
    void SetTextures();
    /// As many columns as the container's width holds cells.
    void UpdateGrid();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine InstantiateBadges();
    void RemoveTextures();
    void OnBadgeClicked(const std::string& badgeName);

    engine::Ref<widgets::Widget> _container;
    engine::Ref<ClanBadgeHolder> _holderTemplate;
    engine::Ref<ClanBadgeButton> _buttonTemplate;
    engine::Ref<widgets::Grid> _gridBadges;
    std::vector<engine::Ref<ClanBadgeButton>> _badgeButtonInstances;
    bool _initialized = false;
};

}  // namespace quorrel::Menu
