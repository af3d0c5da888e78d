#pragma once

#include <string_view>

#include "game/ui/windows/window.h"

namespace quorrel {
class BannerConflict;
}

namespace quorrel::Menu {

class MultiplayerSubscriptionPopup;
class SubscriptionPopup;

/// Warns a former subscriber, on entering the menus, that the subscription has lapsed (cancelled, or held at the
/// payment service), and offers its offer again: at most once an hour, and only within 30 days of its end. Both
/// subscriptions are watched, each where the edition sells it and its offer is set; when both have lapsed, the arena
/// pass is the one offered. What it remembers lies in the device's settings; a date there that cannot be read stops
/// the warnings.
class SubscriptionAccountHoldUI : public PopupWindow {
public:
    static constexpr std::string_view keyNextSubscriptionRemainderTime = "nextSubscriptionRemainder";
    static constexpr std::string_view keyHasEverSubscribedSinglePlayer = "hasEverSubscribed_SinglePlayer";
    static constexpr std::string_view keyAccountExpireDateSinglePlayer = "accountHoldExpireDate_SinglePlayer";
    static constexpr std::string_view keyHasEverSubscribedMultiPlayer = "hasEverSubscribed_MultiPlayer";
    static constexpr std::string_view keyAccountExpireDateMultiPlayer = "accountHoldExpireDate_MultiPlayer";

    static void Describe(engine::Type<SubscriptionAccountHoldUI>& type);

    /// Shows the warning if one is due.
    void CheckSubscription();
    /// While the warning or the offer that it opened shows.
    bool isShowing() const;
    bool ShouldWarnPlayer() const;

private:
    /// Records a subscriber's end date, or answers whether a former subscriber's hold still runs.
    static bool Lapsed(bool subscriber, engine::DateTime endsAt, std::string_view everKey, std::string_view holdKey);

    engine::Ref<BannerConflict> banner;
    engine::Ref<SubscriptionPopup> singlePlayerPopup;
    engine::Ref<MultiplayerSubscriptionPopup> multiPlayerPopup;
};

}  // namespace quorrel::Menu
