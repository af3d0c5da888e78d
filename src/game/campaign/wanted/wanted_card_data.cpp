/*
 * Answers questions about one page of targets by scanning its list, asks the bundle service about
 * the bundles behind it, and turns the targets' progress into a save object and back. The progress
 * itself lives in the targets: the card keeps no count or flag of its own, so its answers follow a
 * change in a target at once. WantedControl calls Save and Load on its cards, while the menu and
 * the download status ask for the state of the bundles.
 */
#include "game/campaign/wanted/wanted_card_data.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Wanted {
namespace {

using Tag = WantedTargetData::SaveTag;

const engine::Registered<WantedCardData> registered;

BundleGroup Group() {
    return App::Bundles()->GetBundlesByName({std::string(WantedCardData::BundleGroupName)});
}

}  // namespace

void WantedCardData::Describe(engine::Type<WantedCardData>& type) {
    type.Base<engine::DataAsset>();
    type.Field("title", &WantedCardData::_title).Required();
    type.Field("description", &WantedCardData::_description).Required();
    type.Field("targets", &WantedCardData::_targets);
    type.Field("regions", &WantedCardData::_regions);
    type.Field("prize", &WantedCardData::_prize).Required();
}

engine::Ref<WantedTargetData> WantedCardData::TargetById(std::string_view id) const {
    const auto found = std::ranges::find_if(_targets, [&](const auto& target) { return target->UniqueId() == id; });
    return found != _targets.end() ? *found : nullptr;
}

// True too for a card with no targets or with the boss alone, as nobody is left to fail the test.
// With a boss and three others, two of them eliminated, the third makes it false.
bool WantedCardData::BossUnlocked() const {
    return std::ranges::all_of(_targets, [](const auto& target) { return target->IsBoss() || target->Eliminated(); });
}

// The first target marked as boss, or null, which callers must test for.
engine::Ref<WantedTargetData> WantedCardData::BossData() const {
    const auto found = std::ranges::find_if(_targets, [](const auto& target) { return target->IsBoss(); });
    return found != _targets.end() ? *found : nullptr;
}

bool WantedCardData::IsReady() const {
    return App::Bundles()->IsReady(Group());
}

bool WantedCardData::IsCached() const {
    return App::Bundles()->IsCached(Group());
}

bool WantedCardData::Request() const {
    return App::Bundles()->Request(Group());
}

bool WantedCardData::Cache() const {
    return App::Bundles()->Cache(Group());
}

SaveValue WantedCardData::Save(const SaveDocument& /*document*/) const {
    SaveObject card;
    for (const engine::Ref<WantedTargetData>& target : _targets) {
        SaveObject saved;
        saved.Set(Tag::InvestigationLevel, target->InvestigationLevel());
        saved.Set(Tag::Eliminated, target->Eliminated());
        // Keyed by id and not by place, so targets may be reordered within the card without mixing
        // up their progress.
        card.Set(target->UniqueId(), std::move(saved));
    }
    return card;
}

void WantedCardData::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    const SaveObject& card = value.AsObject();
    for (const engine::Ref<WantedTargetData>& target : _targets) {
        // A target without a saved entry keeps the level and flag that it has.
        if (card.Has(target->UniqueId())) {
            const SaveObject& saved = card[target->UniqueId()].AsObject();
            target->SetInvestigationLevel(saved[Tag::InvestigationLevel].AsInt());
            target->SetEliminated(saved[Tag::Eliminated].AsBool());
        }
    }
}

}  // namespace quorrel::Wanted
