/*
 * Gives the player a price group by country and picks the store product whose base price matches
 * it. A group that is already set stays unless a finished value applies, and only an unassigned
 * player is sampled. The group is saved together with a legacy flag, which decides what analytics
 * is told.
 */
#include "game/store/pricing/pricing_test.h"

#include <algorithm>

#include "game/core/utils/sampling.h"
#include "game/services/analytics/analytics.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/region.h"

namespace quorrel {
namespace {

// The first group that lists the country wins, so order matters where lists overlap. The result
// points into `groups`, which must outlive it.
template <class Group>
const Group* FindForCountry(const std::vector<Group>& groups) {
    const auto found = std::ranges::find_if(
        groups, [](const Group& group) { return std::ranges::count(group.Countries, Ovix::Region::Id()) > 0; });
    return found == groups.end() ? nullptr : &*found;
}

}  // namespace

void PricingTest::Group::Describe(engine::Type<Group>& type) {
    type.Field("Values", &Group::Values);
    type.Field("Probabilities", &Group::Probabilities);
    type.Field("Countries", &Group::Countries);
}

void PricingTest::FinishedGroup::Describe(engine::Type<FinishedGroup>& type) {
    type.Field("Value", &FinishedGroup::Value);
    type.Field("Countries", &FinishedGroup::Countries);
}

void PricingTest::Config::Describe(engine::Type<Config>& type) {
    type.Field("Groups", &Config::Groups);
    type.Field("FallbackGroup", &Config::FallbackGroup);
    type.Field("Finished", &Config::Finished);
    type.Field("FallbackFinishedValue", &Config::FallbackFinishedValue);
    type.Field("IsAllOn", &Config::IsAllOn);
}

void PricingTest::SetPricingGroup(int group) {
    _pricingGroup = group;
    OnPricingGroupChanged();
}

PricingTest::Config PricingTest::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<Config>("PricingTest");
}

void PricingTest::ProcessGroup() {
    const Config config = GetConfig();
    const Group* running = FindForCountry(config.Groups);
    // A finished value replaces even a saved group. The fallback value applies only where no group
    // is running for the country, and a value below 1 turns it off.
    if (const FinishedGroup* finished = FindForCountry(config.Finished)) {
        SetPricingGroup(finished->Value);
    } else if (running == nullptr && config.FallbackFinishedValue >= 1) {
        SetPricingGroup(config.FallbackFinishedValue);
    }
    if (_pricingGroup == Unassigned) {
        Sample(running != nullptr ? *running : config.FallbackGroup);
    }
    // A legacy player is reported as 0, whatever price a finished value has set.
    Analytics::SetABTestGroup("Pricing", _legacy ? 0 : _pricingGroup);
}

void PricingTest::ResetNewUserOnly() {
    if (_pricingGroup == Unassigned) {
        _legacy = true;
        SetPricingGroup(LegacyPrice);
    }
}

SaveValue PricingTest::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::PricingGroup, _pricingGroup);
    object.Set(SaveTag::Legacy, _legacy);
    return object;
}

void PricingTest::Load(const SaveValue& value, const SaveDocument&) {
    if (value.IsObject()) {
        // A missing entry reads as Unassigned, which leaves the choice to ProcessGroup.
        SetPricingGroup(value.AsObject().Get(SaveTag::PricingGroup, Unassigned).AsInt());
        _legacy = value.AsObject()[SaveTag::Legacy].AsBool();
    }
}

// Index 0 stands for the legacy price and test prices count from 1. With Values {2, 5}, index 1
// gives 2, index 2 gives 5, and 0 or 3 gives LegacyPrice and sets the flag. A negative index also
// gives LegacyPrice but leaves the flag as it was.
void PricingTest::Sample(const Group& group) {
    const int index = VantorUtils::SampleIndex(group.Probabilities);
    const bool isTestPrice = index >= 1 && index <= std::ssize(group.Values);
    SetPricingGroup(isTestPrice ? group.Values[index - 1] : LegacyPrice);
    _legacy = _legacy || (index >= 0 && !isTestPrice);
}

IapDefinition* PricingTestIdChooser::FindBestFitIap(BuyableInfo& info) const {
    const std::vector<IapDefinition*> ids = info.AllIapIds();
    const int group = _pricingTest->PricingGroup();
    // The group number is itself the price looked for; with no product at that price, the first id
    // is used.
    const auto found = std::ranges::find(ids, group, &IapDefinition::BaseIapPrice);
    return group == PricingTest::Unassigned || found == ids.end() ? ids.front() : *found;
}

}  // namespace quorrel
