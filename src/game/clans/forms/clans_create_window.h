#pragma once

#include "game/clans/clans_interactor.h"
#include "game/clans/forms/clans_create_window_base.h"
#include "game/store/currency.h"

namespace quorrel::Menu {

class SafeBuyWrapper;

/// Founds a clan. The hard-currency price is paid before the request and given back if the service refuses; a
/// purchase that does not go through sends nothing and gives nothing back, since nothing was taken.
class ClansCreateWindow : public ClansCreateWindowBase {
public:
    static void Describe(engine::Type<ClansCreateWindow>& type);

    /// An incomplete form says what is missing and buys nothing.
    void OnCreateSquadPressed();
    void OnClanCreateResult(Game::Clans::ClanActionMessages message,
                            const std::optional<Game::Clans::ClanInfo>& clanInfo);

private:
    void OnStart() override;
    void OnBought(BuyResult result);

    engine::Ref<SafeBuyWrapper> _safeBuy;
};

}  // namespace quorrel::Menu
