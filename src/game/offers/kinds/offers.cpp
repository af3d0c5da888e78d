/*
 * Owns the timed offer kinds and passes the application's life cycle and the save on to them. Each
 * kind is built by its accessor on first use, and the list of kinds is built once from those
 * accessors, so that starting, pausing and tearing down reach them in one fixed order. The frame
 * update steps the weapon sale and checks the one deadline kept here, which ends the Thompson
 * offer. Saving and loading go through the same accessors and therefore create the kinds they
 * touch.
 */
#include "game/offers/kinds/offers.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/per_run.h"
#include "game/core/utils/random_generator.h"
#include "game/liveops/ads/video_bonus.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<Offers> registered;

// The members behind the accessors are mutable, which lets const callers such as `Save` create a
// kind. A kind once made is not replaced, so references and pointers to it hold for the
// container's life.
template <class Kind>
Kind& Made(std::unique_ptr<Kind>& kind) {
    if (!kind) {
        kind = std::make_unique<Kind>();
    }
    return *kind;
}

}  // namespace

void Offers::Describe(engine::Type<Offers>& /*type*/) {}

Framework::IRandom& Offers::Random() {
    struct Draws {
        Framework::RandomGenerator generator{0};  // a fresh seed for each run
    };
    return PerRun<Draws>().generator;
}

// Constructor and destructor are defined here because the header only forward-declares the kinds,
// and destroying a `unique_ptr` needs the complete type.
Offers::Offers() = default;
Offers::~Offers() = default;

// The accessor shares its name with the class. In front of `Offers::` the name still means the
// class; inside the class the header has to write `quorrel::`.
OneTimeOffer& Offers::OneTimeOffer() const {
    return Made(_oneTimeOffer);
}

WorldOpsOneTimeOffer& Offers::WorldOpsOneTimeOffer() const {
    return Made(_worldOpsOneTimeOffer);
}

PvpOneTimeOffer& Offers::PvpOneTimeOffer() const {
    return Made(_pvpOneTimeOffer);
}

WeaponInGameOffer& Offers::WeaponInGameOffer() const {
    return Made(_weaponInGameOffer);
}

WeaponSale& Offers::WeaponSale() const {
    return Made(_weaponSale);
}

VideoBonus& Offers::VideoBonus() const {
    return Made(_videoBonus);
}

WorldOpsThompsonOffer& Offers::WorldOpsThomsonOffer() const {
    return Made(_thompsonOffer);
}

PvpWeaponOneTimeOffer& Offers::PvpWeaponOffer() const {
    return Made(_pvpWeaponOffer);
}

const std::vector<IOffer*>& Offers::CurrentOffers() {
    if (_currentOffers.empty()) {
        _currentOffers = {&OneTimeOffer(), &WorldOpsOneTimeOffer(), &PvpOneTimeOffer(),      &WeaponInGameOffer(),
                          &WeaponSale(),   &VideoBonus(),           &WorldOpsThomsonOffer(), &PvpWeaponOffer()};
    }
    return _currentOffers;
}

// Not a plain getter: when it yields a weapon, the discount is already set on it, the play count
// is back at 0 and the game has been saved.
engine::Ref<WeaponData> Offers::WeaponOneTimeOffer() {
    return OneTimeOffer().WeaponOneTimeOffer();
}

engine::Ref<WeaponData> Offers::WorldOpsWeaponOneTimeOffer() {
    return WorldOpsOneTimeOffer().WeaponOneTimeOffer();
}

engine::Ref<WeaponData> Offers::PvpWeaponOneTimeOffer() {
    return PvpOneTimeOffer().WeaponOneTimeOffer();
}

void Offers::ScheduleThompsonDisable(float seconds) {
    // An end already past is due on the next frame.
    const engine::DateTime now = App::DateTime().UtcNow();
    // The deadline is an absolute time kept in memory and is not part of the save.
    _thompsonDisableAt = seconds > 0 ? now + engine::TimeSpan::FromSeconds(seconds) : now;
}

void Offers::DisableThompsonOffer() {
    WorldOpsThomsonOffer().DisableOffer();
}

void Offers::OnStart() {
    for (IOffer* offer : CurrentOffers()) {
        offer->Init();
    }
    // A second loop, so that every kind is attached before the first session starts; starting a
    // session can already save the game, which reads the other kinds too.
    for (IOffer* offer : CurrentOffers()) {
        offer->OnStartSession();
    }
}

void Offers::OnUpdate() {
    WeaponSale().Update();
    if (_thompsonDisableAt && App::DateTime().UtcNow() >= *_thompsonDisableAt) {
        // Cleared before the call, so the end fires once and a schedule set during the call would
        // survive.
        _thompsonDisableAt.reset();
        DisableThompsonOffer();
    }
}

void Offers::OnPause(bool paused) {
    for (IOffer* offer : CurrentOffers()) {
        paused ? offer->OnEndSession() : offer->OnStartSession();
    }
}

void Offers::OnDestroy() {
    // Kinds detach from events on the application root, so this is skipped when the root has gone
    // first.
    if (App::Instance()) {
        for (IOffer* offer : CurrentOffers()) {
            offer->DeInit();
        }
    }
}

SaveValue Offers::Save(const SaveDocument& document) const {
    SaveObject object;
    object.Set(SaveTag::OneTimeOffer, OneTimeOffer().Save(document));
    object.Set(SaveTag::WorldOpsOneTimeOffer, WorldOpsOneTimeOffer().Save(document));
    object.Set(SaveTag::WeaponInGameOffer, WeaponInGameOffer().Save(document));
    object.Set(SaveTag::WorldOpsThompsonOffer, WorldOpsThomsonOffer().Save(document));
    object.Set(SaveTag::PvpOneTimeOffer, PvpOneTimeOffer().Save(document));
    // An absent value means the sale has nothing to keep, and its key is then left out.
    if (SaveValue sale = WeaponSale().Save(document); !sale.IsAbsent()) {
        object.Set(SaveTag::WeaponSale, std::move(sale));
    }
    return object;
}

void Offers::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    OneTimeOffer().Load(object[SaveTag::OneTimeOffer], document);
    WorldOpsOneTimeOffer().Load(object[SaveTag::WorldOpsOneTimeOffer], document);
    WeaponInGameOffer().Load(object[SaveTag::WeaponInGameOffer], document);
    WeaponSale().Load(object[SaveTag::WeaponSale], document);
    WorldOpsThomsonOffer().Load(object[SaveTag::WorldOpsThompsonOffer], document);
    PvpOneTimeOffer().Load(object[SaveTag::PvpOneTimeOffer], document);
}

}  // namespace quorrel
