#pragma once

#include "game/clans/clans_interactor.h"
#include "game/clans/forms/clans_create_window_base.h"
#include "game/store/currency.h"

namespace quorrel {
class ClanStoreItemsManager;
}

namespace quorrel::Menu {

class BuyPanel;
class SafeBuyWrapper;

/// Edits the player's clan. A change costs the edit pack's soft price, or one rename item, which is bought with hard
/// currency and is what unlocks the name. The price is given back if the service refuses; a purchase that does not go
/// through gives nothing back, since nothing was taken. The card is taken as the change leaves, and given back in the
/// same way. A change that gets no answer at all may still be made late: its price stays paid, no other change is
/// made meanwhile, and the next start settles it from the clan's record.
/// A clan that cannot be loaded closes the window.
class ClansEditWindow : public ClansCreateWindowBase {
public:
    static void Describe(engine::Type<ClansEditWindow>& type);

    bool HasEditClanNameItem() const;
    void SetEditNameAvailability(bool value);
    void BuyEditName();
    void OnUpdateSquadPressed();
    /// Whether the name, the policy, the country, the description, the emblem or the colour differs from the
    /// loaded clan's; false while none is loaded.
    bool WasFormEdited() const;
    bool WasNameEdited() const;
    void OnClanUpdateResult(Game::Clans::ClanActionMessages message,
                            const std::optional<Game::Clans::ClanInfo>& clanInfo);
    const std::optional<Game::Clans::ClanInfoFull>& InitialClanInfo() const { return initialClanInfo; }

    /// Settles a change that an earlier run paid for and never heard answered, from the clan as the service has it
    /// now: kept if the clan shows the change, given back if not, or if the player has no clan.
    static void SettleLeftOver(const ClanStoreItemsManager& packs,
                               const std::optional<Game::Clans::ClanInfoFull>& clan);
    /// Whether such a change waits only because its request may still be carried out late.
    static bool LeftOverWaits(const ClanStoreItemsManager& packs);

private:
    void OnStart() override;
    void OnEnable() override;
    engine::Routine InitializeForm(std::optional<Game::Clans::ClanInfoFull> record);
    void SendUpdate(bool withCard);

    engine::Ref<engine::Component> _squadEditNameCollider;
    engine::Ref<engine::SceneObject> _buyEditName;
    engine::Ref<SafeBuyWrapper> _editClanSafeBuy;
    engine::Ref<BuyPanel> _editNameBuyPanel;
    engine::Ref<engine::SceneObject> _editClanCost;
    engine::Ref<engine::SceneObject> _editClanFree;
    std::optional<Game::Clans::ClanInfoFull> initialClanInfo;
};

}  // namespace quorrel::Menu
