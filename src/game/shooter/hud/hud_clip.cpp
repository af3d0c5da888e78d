/*
 * Draws the clip as a row of icons and marks which cartridges are left. SetClipSize grows or
 * shrinks the row by copying its first icon or destroying the last, then hands over to
 * SetAmmoInfo, which switches the bullets and orders the layers.
 */
#include "game/shooter/hud/hud_clip.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/ui/widgets/containers.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;

/// Of the cartridges that mods add.
constexpr engine::Color ModColor{0.0f, 0.5f, 1.0f, 1.0f};

const engine::Registered<HUDClip> registered;

Ref<widgets::Widget> Part(const SceneObject& icon, int index) {
    return icon.Child(index)->Get<widgets::Widget>();
}

// Compares with the clip size before mods: if that is 5 and mods make it 7, icons 5 and 6 count as
// added.
bool IsAddedByMods(int index) {
    const Ref<LevelController> level = LevelController::Instance();
    const Ref<WeaponData> weapon = level ? level->PlayerWeapon() : nullptr;
    return weapon && index >= weapon->UpgradedParams().ClipSize();
}

}  // namespace

void HUDClip::Describe(engine::Type<HUDClip>& type) {
    type.Field("ammoClip", &HUDClip::_ammoClip).Required();
    type.Field("ammoLbl", &HUDClip::_ammoLbl).Required();
    type.Field("maxClipSize", &HUDClip::_maxClipSize);
}

void HUDClip::SetClipSize(int clipSize) {
    SceneObject& list = _ammoClip->Owner();
    // The first icon always stays, as the pattern for the rest.
    const int icons = engine::Clamp(clipSize, 1, _maxClipSize);
    // The loop needs the child count to drop at once, hence the immediate destruction.
    while (list.ChildCount() > icons) {
        engine::DestroyImmediate(list.Child(list.ChildCount() - 1));
    }
    while (list.ChildCount() < icons) {
        const Ref<SceneObject> icon = widgets::AddChild(list, *list.Child(0));
        icon->SetName(list.Child(0)->Name());
        if (IsAddedByMods(icon->SiblingIndex())) {
            Part(*icon, 0)->SetColor(ModColor);
        }
    }
    _ammoClip->Reposition();
    // Passes the unclamped size, so a clip of 60 with a maximum of 50 gets 50 icons and the number
    // 60.
    SetAmmoInfo(clipSize);
}

void HUDClip::SetAmmoInfo(int clipCount) {
    _ammoLbl->Owner().SetActive(clipCount > _maxClipSize);
    _ammoLbl->SetText(engine::ToText(clipCount));
    for (int index = 0; const Ref<SceneObject>& icon : _ammoClip->Owner().Children()) {
        const bool loaded = index < clipCount;
        icon->FindChild("Bullet")->SetActive(loaded);
        // Each icon has two depths of its own: a loaded icon 3 puts its bullet at 7 and the place
        // behind it at 6. An empty place drops to 0.
        Part(*icon, 0)->SetDepth(2 * index + 1);
        Part(*icon, 1)->SetDepth(loaded ? 2 * index : 0);
        ++index;
    }
}

}  // namespace quorrel
