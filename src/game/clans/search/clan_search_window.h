#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/clans/data/clan_info.h"
#include "game/ui/widgets/search_window.h"

namespace widgets {
class ScrollView;
class Toggle;
class Widget;
}  // namespace widgets

namespace quorrel {

class ClansView;

/// Lists the clans that the player may join: the first pages of the service's list while the search text is empty,
/// the clans whose names match it otherwise. Two toggles keep only the open clans or only the closed ones; both or
/// neither keep all. Pulling the unnamed list past its end fetches the next page. A failed search keeps the rows and
/// says so over them. Main thread only.
class ClanSearchWindow : public Menu::UISearchWindow {
public:
    /// Pulled past its end by more than this, the list asks for the next page.
    static constexpr float PageDownPull = 90.0f;  // units
    static constexpr int PageDownLimit = 25;

    static void Describe(engine::Type<ClanSearchWindow>& type);

    /// "true" for open clans only, "false" for closed ones only, empty for all; it is remembered as the last one.
    std::string GetAutoJoinOption();
    void OnSearchButtonPressedEvent(const std::string& searchString);
    void OnRepeatedSearchString();
    void OnToggleModified();
    void OnSearchedClanClicked(const std::any& value);
    void OnSearchResult(const std::optional<std::vector<Game::Clans::ClanInfo>>& infos);
    void ShowSquadDetailsPage(const Game::Clans::ClanInfoFull* infoFull);
    void OnDragFinished();

private:
    void OnEnable() override;

    engine::Ref<ClansView> _view;
    engine::Ref<widgets::Widget> _container;
    engine::Ref<widgets::ScrollView> _scrollView;
    engine::Ref<widgets::Toggle> _openOnlyToggle;
    engine::Ref<widgets::Toggle> _closedOnlyToggle;
    bool _openPolicyOnly = false;
    bool _closedPolicyOnly = false;
    std::string _currAutoJoinPolicy;
    std::string _previousSearchString;
    bool _refreshing = false;
    bool _listeningToDrags = false;
};

}  // namespace quorrel
