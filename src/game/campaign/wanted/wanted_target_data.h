#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "widgets/localization.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace quorrel::Wanted {

/// One criminal of the most-wanted list: authored investigation steps, and the player's progress against them, which
/// `WantedControl` saves. Unloading the asset forgets the progress. Levels are kept within 0 and the step count.
class WantedTargetData : public engine::DataAsset {
public:
    enum class SaveTag { InvestigationLevel = 0, Eliminated = 1 };

    /// One step of the investigation.
    struct Investigation {
        static void Describe(engine::Type<Investigation>& type);

        widgets::TextKey _targetHintText;
        float _targetShowChance = 0;   // 0 to 1, once this step is done
        float _investigationTime = 0;  // minutes
        bool _revealPhoto = false;
    };

    static void Describe(engine::Type<WantedTargetData>& type);

    /// Steps done; all of them once eliminated.
    int InvestigationLevel() const;
    int LevelOfInvestigation() const { return InvestigationLevel(); }
    void SetInvestigationLevel(int level);
    void IncreaseInvestigationLevel() { SetInvestigationLevel(InvestigationLevel() + 1); }
    int StepCount() const { return static_cast<int>(_investigations.size()); }
    bool FullyInvestigated() const { return InvestigationLevel() >= StepCount(); }
    /// Minutes that the next step takes; 0 with none left.
    float NextInvestigationTime() const;
    /// The chance of showing up in a mission, 0 to 1.
    float ShowChance() const;
    bool PhotoRevealed() const;
    /// The revealed or the locked picture, from the most-wanted bundles; none until they are loaded.
    engine::Ref<engine::Texture> Photo() const;
    /// Those of the steps done, in order.
    std::vector<std::string> Hints() const;

    /// `Name` is the asset's own, which analytics report.
    std::string LocalizedName() const { return widgets::Localization::Get(_name); }
    const std::string& UniqueId() const { return _uniqueId; }
    bool IsBoss() const { return _isBoss; }
    bool Eliminated() const { return _eliminated; }
    void SetEliminated(bool eliminated) { _eliminated = eliminated; }
    const std::string& CharacterPrefabName() const { return _characterPrefabName; }
    /// The look of the person, which the game carries or the bundles bring.
    engine::Ref<engine::SceneObject> CharacterPrefab() const;
    /// Marks it eliminated and tells the control, which announces it.
    void Eliminate();

protected:
    void OnDisable() override;

private:
    widgets::TextKey _name;
    std::string _uniqueId;
    bool _isBoss = false;
    std::vector<Investigation> _investigations;
    float _startingShowChance = 0;
    bool _includeInBuild = true;
    std::string _characterPrefabName;
    std::string _photoName;
    std::string _photoLockedName;

    int _investigationLevel = 0;
    bool _eliminated = false;
};

}  // namespace quorrel::Wanted
