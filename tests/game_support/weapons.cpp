/*
 * Brings the player's progress, weapons and offers to the state that a test needs, by way of the
 * game's own objects rather than a prepared save file.
 */
#include "game_support/weapons.h"

#include "engine/assets/assets.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/save/save_document.h"

namespace support {

using quorrel::App;

quorrel::WeaponData& Weapon(const std::string& name) {
    return *engine::Assets::Load<quorrel::WeaponData>("weapons/" + name);
}

quorrel::WeaponData& GiveWeapon(const std::string& name) {
    const quorrel::LevelList& story = App::User()->Regions()[0]->NormalLevels();
    // The top level is looked up anew on each pass, so completing one moves on to the next until
    // the tutorial counts as done.
    while (!App::User()->IsTutorialCompleted()) {
        story.Top()->SetIsCompleted(true);
    }
    Weapon(name).SetAmount(1);
    return Weapon(name);
}

void PutOnSale(const std::string& name, int discount) {
    quorrel::SaveObject card;
    // The card names the weapon by its unique id, not by the file name.
    card.Set(quorrel::WeaponSale::SaveTag::WeaponID, Weapon(name).UniqueId());
    card.Set(quorrel::WeaponSale::SaveTag::Discount, discount);
    quorrel::SaveObject sale;
    sale.Set(quorrel::WeaponSale::SaveTag::CurrentSales, quorrel::SaveArray({quorrel::SaveValue(card)}));
    App::Offers()->WeaponSale().Load(sale, quorrel::SaveDocument());
}

void ReachTier(int tier) {
    quorrel::User::RegionList& regions = App::User()->Regions();
    // Nothing changes if the player is already at that tier or beyond.
    while (App::User()->CurrentProgressTier() < tier) {
        regions.UnlockNextRegion(*regions.Top());
    }
}

}  // namespace support
