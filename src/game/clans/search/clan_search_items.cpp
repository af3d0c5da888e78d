/*
 * Fills single rows of the clan search and of the country list from a type-erased value. Describe
 * ties each widget to a field name, and UpdateUI then pushes the value's data into those widgets.
 * A value of the wrong type leaves the row as it was.
 */
#include "game/clans/search/clan_search_items.h"

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/data/clan_info.h"
#include "game/pvp/match/flags/flag_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

const engine::Registered<ClanSearchItem, ClanCountrySearchItem> registered;

}  // namespace

void ClanSearchItem::Describe(engine::Type<ClanSearchItem>& type) {
    type.Base<Menu::UISearchItem>();
    type.Field("clanEmblem", &ClanSearchItem::_clanEmblem).Required();
    type.Field("clanName", &ClanSearchItem::_clanName).Required();
    type.Field("clanPoints", &ClanSearchItem::_clanPoints).Required();
    type.Field("clanMembers", &ClanSearchItem::_clanMembers).Required();
    type.Field("clanCountry", &ClanSearchItem::_clanCountry).Required();
}

void ClanSearchItem::UpdateUI(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact stored type only, so an object of a derived class is refused too.
    const auto* clan = std::any_cast<Game::Clans::ClanInfo>(&value);
    if (!clan) {
        engine::Log::Warning("UI couldn't be updated, object is not a type of ClanInfo");
        return;
    }
    _clanEmblem->SetTexture(ClanBadgeFactory::GetClanTexture(engine::EnumName(clan->Emblem())));
    // One figure covers both scores: 1200 from world operations and 345 from PvP make 1545.
    _clanPoints->SetText(engine::Format("{0:N0}", clan->WorldOpsScore() + clan->PvpScore()));
    _clanName->SetText(clan->Name());
    _clanMembers->SetText(engine::Format("{0}/{1}", clan->MembersNum(), Game::Clans::ClanInfo::CLAN_MAX_MEMBERS));
    const engine::Ref<FlagData> flag = clan->CountryFlag();
    // Setting null matters too: a row updated a second time would otherwise keep the earlier
    // clan's flag.
    _clanCountry->SetTexture(flag ? flag->Sprite() : nullptr);
}

void ClanCountrySearchItem::Describe(engine::Type<ClanCountrySearchItem>& type) {
    type.Base<Menu::UISearchItem>();
    type.Field("countryLabel", &ClanCountrySearchItem::_countryLabel).Required();
    type.Field("countryFlag", &ClanCountrySearchItem::_countryFlag).Required();
}

void ClanCountrySearchItem::UpdateUI(const std::any& value) {
    if (const auto* country = std::any_cast<FlagInfo>(&value)) {
        _countryLabel->SetText(country->CountryName);
        _countryFlag->SetTexture(country->CountryIcon);
    }
}

}  // namespace quorrel
