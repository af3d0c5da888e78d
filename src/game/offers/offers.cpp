/*
 * Holds the weapon sale and the Thompson offer and passes the component's start, update, pause and
 * destruction on to them. Both are made lazily by their accessors, which CurrentOffers and Load
 * also use, so either one may be the first to create them. Saving is const and makes temporary
 * objects instead of filling the members.
 */
#include "game/offers/offers.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/offers/world_ops_thompson_offer.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

const engine::Registered<Offers> registered;

using SaveTag = Offers::SaveTag;

}  // namespace

void Offers::Describe(engine::Type<Offers>& /*type*/) {}

WeaponSale& Offers::WeaponSale() {
    if (!_weaponSale) {
        // The qualified name is needed because inside this class `WeaponSale` means the accessor.
        _weaponSale = std::make_unique<quorrel::WeaponSale>();
    }
    return *_weaponSale;
}

WorldOpsThompsonOffer& Offers::WorldOpsThomsonOffer() {
    if (!_thompsonOffer) {
        _thompsonOffer = std::make_unique<WorldOpsThompsonOffer>();
    }
    return *_thompsonOffer;
}

std::array<IOffer*, 2> Offers::CurrentOffers() {
    return {&WeaponSale(), &WorldOpsThomsonOffer()};
}

void Offers::DisableThompsonOffer() {
    WorldOpsThomsonOffer().DisableOffer();
}

// Two passes, so that every kind has been through Init before the first session starts.
void Offers::OnStart() {
    for (IOffer* offer : CurrentOffers()) {
        offer->Init();
    }
    for (IOffer* offer : CurrentOffers()) {
        offer->OnStartSession();
    }
}

void Offers::OnUpdate() {
    WeaponSale().Update();
    if (WorldOpsThomsonOffer().IsDue(App::DateTime().UtcNow())) {
        DisableThompsonOffer();
    }
}

void Offers::OnPause(bool paused) {
    for (IOffer* offer : CurrentOffers()) {
        if (paused) {
            offer->OnEndSession();
        } else {
            offer->OnStartSession();
        }
    }
}

// The check must come first: CurrentOffers makes a kind that does not exist yet, and the Thompson
// offer's constructor reads the application's clock.
void Offers::OnDestroy() {
    if (!App::IsValid()) {
        return;
    }
    for (IOffer* offer : CurrentOffers()) {
        offer->DeInit();
    }
}

SaveValue Offers::Save(const SaveDocument& document) const {
    // A kind not made yet saves as a new one would.
    SaveObject object;
    object.Set(SaveTag::WorldOpsThompsonOffer,
               _thompsonOffer ? _thompsonOffer->Save(document) : WorldOpsThompsonOffer().Save(document));
    // An absent sale value leaves its key out, whereas the Thompson entry is written each time.
    if (SaveValue sale = _weaponSale ? _weaponSale->Save(document) : quorrel::WeaponSale().Save(document);
        !sale.IsAbsent()) {
        object.Set(SaveTag::WeaponSale, std::move(sale));
    }
    return object;
}

void Offers::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // A missing entry reaches the kind as a default value, so each kind's own Load decides what
    // that means.
    WeaponSale().Load(object.Get(SaveTag::WeaponSale, {}), document);
    WorldOpsThomsonOffer().Load(object.Get(SaveTag::WorldOpsThompsonOffer, {}), document);
}

}  // namespace quorrel
