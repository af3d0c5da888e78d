#pragma once

#include <array>
#include <vector>

#include "engine/base/curve.h"
#include "game/gear/mods/ui/back_block.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"

namespace quorrel::Menu::Mods {

class ModPackStoreBuyThanks;

/// Shows the several mods that came at once: their tokens glide from the opened box to a row of places, each with its
/// name and level below. Mods past the labels show no text.
class NewMultipleModUi : public ModPopupWindow {
public:
    static void Describe(engine::Type<NewMultipleModUi>& type);

    void SetUpInfo(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods, bool skippedAnim);
    /// Hides the stage's row of tokens.
    void Hide3DViewModels();
    bool SkippedAnim() const { return _skippedAnim; }

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine SetUpMod3DUI();
    engine::Routine AnimateModels();

    engine::Ref<engine::SceneObject> _contentGO;
    std::vector<engine::Ref<widgets::Label>> _modNames;
    std::vector<engine::Ref<widgets::Label>> _modLvls;
    float _modelMoveDuration = 0.8f;  // seconds
    engine::Curve _modelMoveCurve;
    bool _skippedAnim = false;
};

/// The thanks for a pack of mods: the box opens on them all, then they stand in a row until the player closes it or
/// goes to the mod store. While it is open, the back key goes nowhere.
class ModPackStoreBuyThanks : public ModBuyThanks {
public:
    static void Describe(engine::Type<ModPackStoreBuyThanks>& type);

    /// None is an `engine::Error`; an empty list is taken.
    void Init(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods) override;
    void UpdateState(GatchaBoxAnim state) override;
    void SkipAnimation() override;
    void GoToStore();
    /// The back guard while the popup is open: a shown mod store rebuilds its owned mods, and back is refused.
    bool BlockBack();
    void Dismiss(bool instant) override;
    using ModBuyThanks::Dismiss;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<Player::Mods::ModItem>> _newModList;
    engine::Ref<Screen> _modStore;
    engine::Ref<ModStore> _modStoreWindow;
    engine::Ref<OpenGatchaBoxUi> _boxOpenUi;
    engine::Ref<NewMultipleModUi> _newModInfoUi;
    bool _skippedAnim = false;
    BackBlock _blockBack;
};

}  // namespace quorrel::Menu::Mods
