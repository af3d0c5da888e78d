#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {
class RegionData;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Wanted {

/// A page of the most-wanted list: its criminals, one of them the boss, and the rifle that eliminating the boss wins.
/// Its save holds each target's progress by id; ids that it no longer lists are passed over.
class WantedCardData : public engine::DataAsset {
public:
    /// The bundles that bring the criminals' looks and photographs.
    static constexpr std::string_view BundleGroupName = "MostWantedCharacters";

    static void Describe(engine::Type<WantedCardData>& type);

    std::string Title() const { return widgets::Localization::Get(_title); }
    std::string Description() const { return widgets::Localization::Get(_description); }
    const engine::Ref<WeaponData>& Prize() const { return _prize; }
    const std::vector<engine::Ref<WantedTargetData>>& Targets() const { return _targets; }
    engine::Ref<WantedTargetData> TargetById(std::string_view id) const;
    /// Every target but the boss is eliminated.
    bool BossUnlocked() const;
    engine::Ref<WantedTargetData> BossData() const;

    // The most-wanted bundles, whichever the card.
    bool IsReady() const;
    bool IsCached() const;
    bool Request() const;
    bool Cache() const;

    Ovix::Core::SaveValue Save(const Ovix::Core::SaveDocument& document) const;
    /// Each target whose id is a key reads its level, clamped, and its flag.
    void Load(const Ovix::Core::SaveValue& value, const Ovix::Core::SaveDocument& document);

private:
    widgets::TextKey _title;
    widgets::TextKey _description;
    std::vector<engine::Ref<WantedTargetData>> _targets;
    std::vector<engine::Ref<RegionData>> _regions;
    engine::Ref<WeaponData> _prize;
};

}  // namespace quorrel::Wanted
