/*
 * Keeps the player's worn outfit, ethnicity and gear ownership, and tells listeners when they
 * change. Ownership has no list of its own: it is the amount stored in the pieces of
 * `_allGearList`, while `_equippedGear` holds what is worn. `EquipGear` turns down a piece whose
 * amount is below 1, so the code that grants, loads or falls back to gear sets amounts first and
 * equips afterwards. Outfits leave and enter either through the save document, together with
 * ownership, or as a small JSON object of slots and ids.
 */
#include "game/gear/gear/gear_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_global_config_data.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"

namespace quorrel::Player::Gear {
namespace {

const engine::Registered<GearManager> registered;

constexpr Patent HighestPatent = Patent::GoldenSkull;

// The loops that build or complete outfits walk this array, so a slot left out of it would get no
// default and no tier piece.
constexpr std::array AllSlots{GearSlot::HeadTop,   GearSlot::Eyes,      GearSlot::Jaw,   GearSlot::Face,
                              GearSlot::BodyArmor, GearSlot::Elbowpads, GearSlot::Hands, GearSlot::Torso,
                              GearSlot::Belt,      GearSlot::Kneepads,  GearSlot::Legs,  GearSlot::Shoes};

/// "0a", " 0B " and "0A" are all Legs; none for anything else.
std::optional<int> ParseSlotNumber(std::string_view name) {
    // `from_chars` skips no white space, so it is trimmed here. The cast matters because `isspace`
    // is undefined for negative characters.
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) {
        name.remove_prefix(1);
    }
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
        name.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value, 16);
    // The number must use up the whole name: "0A" gives 10, while "0Ax" and "0x0A" stop early and
    // give none.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

// Without a profile the player counts as CopperRaven, so `PickRandomGear` starts its search from
// there.
Patent PlayerPatent() {
    const engine::Ref<User::Profile> profile = App::User();
    return profile ? profile->Patent() : Patent::CopperRaven;
}

}  // namespace

void GearManager::GearLocalization::Describe(engine::Type<GearLocalization>& type) {
    type.Field("gearSlot", &GearLocalization::_gearSlot);
    type.Field("localizationKey", &GearLocalization::_localizationKey);
}

void GearManager::Describe(engine::Type<GearManager>& type) {
    type.Field("globalGearConfig", &GearManager::_globalGearConfig);
    type.Field("gearColorList", &GearManager::_gearColorList);
    type.Field("allGearList", &GearManager::_allGearList);
    type.Field("allGearPacks", &GearManager::_allGearPacks);
    type.Field("slotsLocalization", &GearManager::_slotsLocalization);
}

GearManager::GearManager() = default;
GearManager::~GearManager() = default;

void GearManager::OnStart() {
    if (OwnedGear().empty()) {
        StartDefaultOutfit();
    }
}

void GearManager::StartDefaultOutfit() {
    // The default face sets the ethnicity at once, so the draw is made only without one: a draw that counts for
    // nothing would shift every later one of the run.
    const bool hasDefaultFace = std::ranges::any_of(_allGearList, [](const auto& gear) {
        return gear->Tier() == 0 && gear->IsDefault() && gear->Slot() == GearSlot::Face;
    });
    if (!hasDefaultFace) {
        SetCurrentEthnicity(RandomEthnicity());
    }
    SetDefaultGear();
}

void GearManager::CheckInitialized() const {
    // The outfit is made with the manager; this guards against use during its construction only.
    if (IsDestroyed()) {
        throw engine::Error("GearManager: EquippedGear failed to initialize!");
    }
}

// The list is built anew from the amounts at each call, so callers may change amounts while they
// walk it.
std::vector<engine::Ref<GearData>> GearManager::OwnedGear() const {
    std::vector<engine::Ref<GearData>> owned;
    std::ranges::copy_if(_allGearList, std::back_inserter(owned), [](const auto& gear) { return gear->Amount() > 0; });
    return owned;
}

// Tier 0 does not count, since `SetDefaultGear` gives those pieces out for nothing.
bool GearManager::OwnsAny() const {
    return std::ranges::any_of(OwnedGear(), [](const auto& gear) { return gear->Tier() > 0; });
}

bool GearManager::AnyOwnedGearUpgraded() const {
    return std::ranges::any_of(OwnedGear(), [](const auto& gear) { return gear->Upgrade().CurrentLevel() > 0; });
}

engine::Ref<GearData> GearManager::GetGearFromId(std::string_view id) const {
    const auto found = std::ranges::find_if(_allGearList, [&](const auto& gear) { return gear->UniqueId() == id; });
    return found == _allGearList.end() ? nullptr : *found;
}

// Tier 0 is passed over here and in `RemoveOwnedGear`; its amounts are set by the default outfit
// code. Listeners hear of the given piece only, not of variants that become owned along with it.
void GearManager::AddOwnedGear(GearData& gear) {
    if (gear.Tier() == 0 || !gear.CanAdd(1)) {
        return;
    }
    gear.SetAmount(1);
    if (gear.Ethnicity() != GearEthnicity::None) {
        UpdateEthnicVariantsAmount(gear);
    }
    OwnedGearChanged(&gear);
}

void GearManager::RemoveOwnedGear(GearData& gear) {
    if (gear.Tier() == 0) {
        return;
    }
    // Taking the piece off comes first, so that the slot's default, if there is one, is put on
    // before this amount drops.
    UnequipGear(&gear);
    gear.SetAmount(0);
    if (gear.Ethnicity() != GearEthnicity::None) {
        UpdateEthnicVariantsAmount(gear);
    }
    OwnedGearChanged(&gear);
}

// Copies the amount to the other pieces of the same slot and tier, so that owning one variant
// means owning them all, and losing one loses them all. The amount of `gear` must be set before
// the call. Ethnicity itself is not compared.
void GearManager::UpdateEthnicVariantsAmount(const GearData& gear) {
    for (const engine::Ref<GearData>& other : _allGearList) {
        if (other.Pointer() != &gear && other->Slot() == gear.Slot() && other->Tier() == gear.Tier()) {
            other->SetAmount(gear.Amount());
        }
    }
}

// Draws one piece that is not owned yet, weighted by drop rate; none if no candidate is left. Null
// entries in the list are skipped.
engine::Ref<GearData> GearManager::PickRandomGear(const std::vector<engine::Ref<GearData>>& gearList) const {
    std::vector<engine::Ref<GearData>> candidates;
    std::ranges::copy_if(gearList, std::back_inserter(candidates),
                         [](const auto& gear) { return gear && gear->Amount() < 1; });
    // The pool reaches up to the nearest insignia at which something can be had.
    int cap = static_cast<int>(HighestPatent);
    // With a player at 3 and candidates that require 5 and 7, nothing is found at 3 or 4, so the
    // cap becomes 5 and only the first candidate stays.
    for (int patent = static_cast<int>(PlayerPatent()); patent <= static_cast<int>(HighestPatent); ++patent) {
        if (std::ranges::any_of(candidates,
                                [&](const auto& gear) { return static_cast<int>(gear->RequiredPatent()) <= patent; })) {
            cap = patent;
            break;
        }
    }
    std::erase_if(candidates, [&](const auto& gear) { return static_cast<int>(gear->RequiredPatent()) > cap; });
    std::ranges::stable_sort(candidates, {}, [](const auto& gear) { return gear->DropRate(); });
    engine::Ref<GearData> choice;
    int total = 0;
    // One pass makes the weighted choice: each piece replaces the earlier choice with a chance of
    // its rate over the running total. For rates 1, 3 and 6 the last draws from 0..9 and wins on
    // 4..9, six times in ten; the second wins three times in ten and the first once. A piece of
    // rate 0 sorts to the front and is replaced by the first one with a positive rate.
    for (const engine::Ref<GearData>& gear : candidates) {
        const int next = total + gear->DropRate();
        const int draw = next > 0 ? engine::Random::Range(0, next) : 0;
        if (draw >= total) {
            choice = gear;
        }
        total = next;
    }
    return choice;
}

// A slot without an entry gives its enum name, so callers get some text for it too.
std::string GearManager::GearSlotToLocalizationKey(GearSlot slot) const {
    const auto found = std::ranges::find(_slotsLocalization, slot, &GearLocalization::_gearSlot);
    return found == _slotsLocalization.end() ? engine::EnumName(slot) : found->_localizationKey;
}

Outfit GearManager::GetAllTierGear(int tier) const {
    int highest = 0;
    for (const auto& gear : _allGearList) {
        highest = std::max(highest, gear->Tier());
    }
    // A tier out of range takes the nearest one: with 6 as the highest, 99 gives 6 and -1 gives 0.
    tier = std::clamp(tier, 0, highest);
    Outfit outfit;
    for (const GearSlot slot : AllSlots) {
        const auto found = std::ranges::find_if(
            _allGearList, [&](const auto& gear) { return gear->Slot() == slot && gear->Tier() == tier; });
        if (found != _allGearList.end()) {
            outfit.Set(slot, *found);
        }
    }
    // A tier without a face borrows the first face in the list, whatever its tier. Other slots
    // without a piece of the tier stay empty.
    if (!outfit.Contains(GearSlot::Face)) {
        const auto face =
            std::ranges::find(_allGearList, GearSlot::Face, [](const auto& gear) { return gear->Slot(); });
        if (face != _allGearList.end()) {
            outfit.Set(GearSlot::Face, *face);
        }
    }
    return outfit;
}

Outfit GearManager::GetTopGear() const {
    int highest = 0;
    for (const auto& gear : _allGearList) {
        highest = std::max(highest, gear->Tier());
    }
    return GetAllTierGear(highest);
}

// A null or unowned piece is ignored without any event. Otherwise the outfit changes before the
// first event goes out, so listeners that ask for the outfit or the rating already see the new
// piece. A face also sets the ethnicity, and that event comes before the one for the slot.
void GearManager::EquipGear(GearData* gear) {
    CheckInitialized();
    if (gear == nullptr || gear->Amount() < 1) {
        return;
    }
    const GearSlot slot = gear->Slot();
    // A swap takes the old piece off without putting the default back: listeners see one change, to the new gear.
    _equippedGear.Remove(slot);
    _equippedGear.Set(slot, gear);
    if (slot == GearSlot::Face) {
        SetCurrentEthnicity(gear->Ethnicity());
    }
    EquippedGearChanged(slot, gear);
    GearRatingChanged(GearRating());
}

void GearManager::UnequipGear(GearData* gear) {
    CheckInitialized();
    if (gear == nullptr) {
        return;
    }
    const GearSlot slot = gear->Slot();
    const engine::Ref<GearData>* worn = _equippedGear.Find(slot);
    // Only the very piece that is worn is taken off; if the slot holds another one, nothing
    // happens.
    if (worn == nullptr || worn->Pointer() != gear) {
        return;
    }
    _equippedGear.Remove(slot);
    // `GetDefaultGear` also makes the defaults owned, without which `EquipGear` would turn the
    // fallback down.
    const Outfit defaults = GetDefaultGear();
    if (const engine::Ref<GearData>* fallback = defaults.Find(slot)) {
        EquipGear(fallback->Pointer());
    }
    EquippedGearChanged(slot, nullptr);
    GearRatingChanged(GearRating());
}

// Unlike the overload that takes a piece, this leaves the slot empty and puts no default on. An
// empty slot raises no events.
void GearManager::UnequipGear(GearSlot slot) {
    CheckInitialized();
    if (_equippedGear.Remove(slot)) {
        EquippedGearChanged(slot, nullptr);
        GearRatingChanged(GearRating());
    }
}

bool GearManager::IsEquipped(const GearData* gear) const {
    return std::ranges::any_of(_equippedGear, [&](const auto& entry) { return entry.second.Pointer() == gear; });
}

void GearManager::OnGearChanged(GearSlot slot, GearData* gear) {
    EquippedGearChanged(slot, gear);
    GearRatingChanged(GearRating());
}

// Takes the first default piece of each slot. This is more than a query: a default with an amount
// below 1 is raised by one, so from 0 it becomes owned and can be passed to `EquipGear`.
Outfit GearManager::GetDefaultGear() const {
    Outfit outfit;
    for (const GearSlot slot : AllSlots) {
        const auto found = std::ranges::find_if(
            _allGearList, [&](const auto& gear) { return gear->Slot() == slot && gear->IsDefault(); });
        if (found != _allGearList.end()) {
            if ((*found)->Amount() < 1) {
                (*found)->SetAmount((*found)->Amount() + 1);
            }
            outfit.Set(slot, *found);
        }
    }
    return outfit;
}

// In an edition without gear the defaults are shown, while `_equippedGear` stays as it was.
// `GearRating` and `Save` still read `_equippedGear`.
Outfit GearManager::EquippedGear() const {
    return Edition::Current().gear ? _equippedGear : GetDefaultGear();
}

void GearManager::PopulateMissingGears(Outfit& outfit) const {
    const Outfit defaults = GetDefaultGear();
    for (const GearSlot slot : AllSlots) {
        // A piece can be filed under a key other than its own slot, so both are checked: a default
        // goes in only if no piece belongs to the slot and the key is free.
        const bool occupied = std::ranges::any_of(
            outfit, [&](const auto& entry) { return entry.second && entry.second->Slot() == slot; });
        const engine::Ref<GearData>* fallback = defaults.Find(slot);
        if (!occupied && fallback != nullptr && !outfit.Contains(slot)) {
            outfit.Set(slot, *fallback);
        }
    }
}

int GearManager::GearRating() const {
    int rating = 0;
    for (const auto& [slot, gear] : _equippedGear) {
        rating += gear ? gear->Rating() : 0;
    }
    return rating;
}

// The event goes out even if the ethnicity stays the same.
void GearManager::SetCurrentEthnicity(GearEthnicity ethnicity) {
    _currentEthnicity = ethnicity;
    EthnicityChanged(ethnicity);
}

bool GearManager::ShouldShow() {
    return Edition::Current().gear;
}

// A configuration set on this manager wins over the shared one.
GearGlobalConfigData* GearManager::GlobalGearGearConfig() const {
    return _globalGearConfig ? _globalGearConfig.Pointer() : GearUpgrade::GlobalConfig();
}

// The Trigger methods repeat an event without changing anything. Asking for listeners first saves
// adding up the rating when nobody would hear it.
void GearManager::TriggerGearRatingChanged() {
    if (GearRatingChanged.HasListeners()) {
        GearRatingChanged(GearRating());
    }
}

void GearManager::TriggerEquippedGearChanged(GearSlot slot, GearData* gear) {
    if (EquippedGearChanged.HasListeners()) {
        EquippedGearChanged(slot, gear);
    }
}

void GearManager::TriggerOwnedGearChanged(GearData* gear) {
    if (OwnedGearChanged.HasListeners()) {
        OwnedGearChanged(gear);
    }
}

void GearManager::TriggerEthnicityChanged() {
    if (EthnicityChanged.HasListeners()) {
        EthnicityChanged(_currentEthnicity);
    }
}

// Keys are slot numbers as two hexadecimal digits, so Legs (10) becomes "0A" and Shoes (11) "0B";
// `DecodeGear` reads them back. Empty entries are left out.
std::string GearManager::EncodeGear(const Outfit& outfit) {
    engine::Json object = engine::Json::Object();
    for (const auto& [slot, gear] : outfit) {
        const std::string name = fmt::format("{:02X}", static_cast<int>(slot));
        if (gear && object.Find(name) == nullptr) {
            object.Set(name, gear->UniqueId());
        }
    }
    return object.Dump();
}

Outfit GearManager::DecodeGear(const engine::Json* parsedObject) const {
    // Only missing or empty data gives the default outfit. An object whose entries are all skipped
    // below gives an empty outfit instead, which `PopulateMissingGears` can fill.
    if (parsedObject == nullptr || !parsedObject->IsObject() || parsedObject->AsObject().empty()) {
        return GetDefaultGear();
    }
    Outfit outfit;
    for (const auto& [name, value] : parsedObject->AsObject()) {
        const std::optional<int> slot = ParseSlotNumber(name);
        if (!slot || !value.IsString()) {
            continue;
        }
        const engine::Ref<GearData> gear = GetGearFromId(value.AsString());
        if (gear && !outfit.Contains(static_cast<GearSlot>(*slot))) {
            outfit.Set(static_cast<GearSlot>(*slot), gear);
        }
    }
    return outfit;
}

IBundleDownloader& GearManager::Downloader() {
    // Made on first use and kept. `App::Bundles()` must exist by then, because it is dereferenced
    // here; the equipment bundle is passed as a function, so it is not looked up at this point.
    if (!_bundleDownloader) {
        _bundleDownloader = std::make_unique<CompositeBundleDownloader>(
            *App::Bundles(), [] { return App::Bundles()->GetEquipmentBundle(); });
    }
    return *_bundleDownloader;
}

bool GearManager::IsBundleCached() {
    return Downloader().IsCached();
}

bool GearManager::IsBundleReady() {
    return Downloader().IsReady();
}

bool GearManager::RequestBundle() {
    return Downloader().Request();
}

void GearManager::Cache() {
    Downloader().Cache();
}

void GearManager::InitStore() {
    const engine::Ref<quorrel::Store> store = App::Store();
    // The flag is set only once there is a store, because `||` stops at the first test. A call
    // that comes too early can thus be repeated, and a second successful one registers nothing
    // twice.
    if (!store || std::exchange(_registered, true)) {
        return;
    }
    for (const engine::Ref<GearData>& gear : _allGearList) {
        store->Register(gear.Pointer());
        // The upgrade is a buyable of its own, with its own id and price, and so is registered
        // beside its gear.
        store->Register(&gear->Upgrade());
    }
    for (const engine::Ref<StoreGearPackData>& pack : _allGearPacks) {
        store->Register(pack.Pointer());
    }
}

SaveValue GearManager::Save(const SaveDocument& document) const {
    SaveObject owned;
    for (const engine::Ref<GearData>& gear : OwnedGear()) {
        owned.Set(gear->UniqueId(), gear->ItemData::Save(document));
    }
    // Ids are enough for worn pieces, since `EquipGear` takes the slot from the piece on loading.
    SaveArray equipped;
    for (const auto& [slot, gear] : _equippedGear) {
        if (gear) {
            equipped.Add(gear->UniqueId());
        }
    }
    SaveObject object;
    object.Set(SaveTag::OwnedGear, owned);
    object.Set(SaveTag::EquippedGear, equipped);
    object.Set(SaveTag::GearTutorial, static_cast<int>(_currentTutorialStep));
    return object;
}

void GearManager::Load(const SaveValue& value, const SaveDocument& document) {
    const SaveObject& object = value.AsObject();
    // Clamping keeps the cast within the enum: a stored 99 becomes `finished` and -1 becomes step
    // 0.
    _currentTutorialStep = static_cast<GearTutorialSteps>(
        std::clamp(object[SaveTag::GearTutorial].AsInt(), 0, static_cast<int>(GearTutorialSteps::finished)));
    const SaveArray& equipped = object[SaveTag::EquippedGear].AsArray();
    if (equipped.Count() == 0) {
        StartDefaultOutfit();
    }
    // Amounts must be restored before anything is equipped, or `EquipGear` would refuse the saved
    // outfit. Ids that match no gear are skipped.
    for (const auto& [id, saved] : object[SaveTag::OwnedGear].AsObject()) {
        if (const engine::Ref<GearData> gear = GetGearFromId(id)) {
            gear->ItemData::Load(saved, document);
        }
    }
    for (const SaveValue& id : equipped) {
        if (const engine::Ref<GearData> gear = GetGearFromId(id.AsString())) {
            EquipGear(gear.Pointer());
        }
    }
    // Slots that the save left empty, or whose piece is gone, get their default.
    const Outfit defaults = GetDefaultGear();
    for (const auto& [slot, gear] : defaults) {
        if (!_equippedGear.Contains(slot)) {
            EquipGear(gear.Pointer());
        }
    }
}

// None is not among the picks. `Range` leaves out its upper bound, so the index is 0, 1 or 2.
GearEthnicity GearManager::RandomEthnicity() {
    static constexpr std::array Picks{GearEthnicity::Asian, GearEthnicity::Black, GearEthnicity::Caucasian};
    return Picks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Picks.size())))];
}

// All of tier 0 becomes owned, but only the pieces marked as default are worn. Amounts are set in
// a first pass, since equipping depends on them.
void GearManager::SetDefaultGear() {
    std::vector<engine::Ref<GearData>> defaults;
    for (const engine::Ref<GearData>& gear : _allGearList) {
        if (gear->Tier() == 0) {
            gear->SetAmount(1);
            if (gear->IsDefault()) {
                defaults.push_back(gear);
            }
        }
    }
    // The face goes on last, so that listeners to the ethnicity change find the other default
    // pieces already worn.
    for (const engine::Ref<GearData>& gear : defaults) {
        if (gear->Slot() != GearSlot::Face) {
            EquipGear(gear.Pointer());
        }
    }
    const auto face = std::ranges::find(defaults, GearSlot::Face, [](const auto& gear) { return gear->Slot(); });
    if (face != defaults.end()) {
        EquipGear(face->Pointer());
    }
}

void GearManager::EquipAndUpgradeGearsToGR(int target) {
    // Amounts are set directly in this method, so `OwnedGearChanged` is not raised.
    for (const engine::Ref<GearData>& gear : OwnedGear()) {
        gear->SetAmount(0);
        gear->Upgrade().SetCurrentLevel(0);
    }
    int highest = 0;
    for (const auto& gear : _allGearList) {
        highest = std::max(highest, gear->Tier());
    }
    for (int tier = 0; tier < highest; ++tier) {
        engine::Log::Info("Going for tier: {}", tier);
        for (const GearSlot slot : AllSlots) {
            if (GearRating() >= target) {
                return;
            }
            const auto owned = std::ranges::find_if(
                _allGearList, [&](const auto& gear) { return gear->Slot() == slot && gear->Amount() > 0; });
            if (owned != _allGearList.end()) {
                (*owned)->SetAmount(0);
            }
            const auto next = std::ranges::find_if(
                _allGearList, [&](const auto& gear) { return gear->Slot() == slot && gear->Tier() == tier; });
            if (next == _allGearList.end()) {
                continue;
            }
            (*next)->SetAmount(1);
            EquipGear(next->Pointer());
            engine::Log::Info("Adding Gear: {}", (*next)->Name());
            if (GearRating() >= target) {
                return;
            }
            GearUpgrade& upgrade = (*next)->Upgrade();
            // The rating follows the level, so it is read again after each step. The loop ends at
            // the target or at the piece's own maximum, whichever comes first.
            while (GearRating() < target && (*next)->Rating() < (*next)->MaxRating()) {
                upgrade.SetCurrentLevel(upgrade.CurrentLevel() + 1);
            }
            engine::Log::Info("Gear Level: {}", upgrade.CurrentLevel());
        }
    }
}

}  // namespace quorrel::Player::Gear
