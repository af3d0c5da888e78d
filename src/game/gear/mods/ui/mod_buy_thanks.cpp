#include "game/gear/mods/ui/mod_buy_thanks.h"

#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/sprite.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
namespace Localization = widgets::Localization;

const engine::Registered<OpenGatchaBoxUi> box;
const engine::Registered<NewSingleModUi> reveal;
const engine::Registered<ModStoreBuyThanks> thanks;

/// How far above its resting place the box starts, in interface units.
constexpr float DropHeight = 520;
/// The smallest the mod is while the box is still shut.
constexpr float TokenStartScale = 0.2f;

void ShowModArt(widgets::Sprite& icon, widgets::Sprite& background, const ModItem& mod) {
    const Menu::Mods::ModBgTextures& art = App::ModManager()->ModAssets();
    art.SetModUiIcon(icon, *mod.ModInfo());
    art.SetModUiBg(background, mod.IsTemporary() ? AllModIconBgs::TokenTemp : AllModIconBgs::TokenUpg);
}

}  // namespace

void OpenGatchaBoxUi::Describe(engine::Type<OpenGatchaBoxUi>& type) {
    type.Base<PopupWindow>();
    type.Field("modBuyThanks", &OpenGatchaBoxUi::_modBuyThanks).Required();
    type.Field("skipAreaGo", &OpenGatchaBoxUi::_skipAreaGo).Required();
    type.Field("holdTime", &OpenGatchaBoxUi::_holdTime);
    type.Field("dropTime", &OpenGatchaBoxUi::_dropTime);
    type.Field("box", &OpenGatchaBoxUi::_box).Required();
    type.Field("lid", &OpenGatchaBoxUi::_lid).Required();
    type.Field("token", &OpenGatchaBoxUi::_token).Required();
    type.Field("tokenIcon", &OpenGatchaBoxUi::_tokenIcon).Required();
    type.Field("tokenBg", &OpenGatchaBoxUi::_tokenBg).Required();
    type.Field("glow", &OpenGatchaBoxUi::_glow).Required();
    type.Method("SkipPressed", &OpenGatchaBoxUi::SkipPressed);
}

void OpenGatchaBoxUi::StartOpenGatchaAnimation(ModItem& mod) {
    ShowModArt(*_tokenIcon, *_tokenBg, mod);
    Show();
    _skipAreaGo->SetActive(true);
    _opening.Stop();
    _opening = Start(OpenBox());
}

engine::Routine OpenGatchaBoxUi::OpenBox() {
    GatchaAnimStart();
    _box->SetActive(true);
    _lid->SetActive(true);
    _glow->SetActive(false);
    _token->SetActive(false);
    _token->SetLocalScale(engine::Vector3(TokenStartScale));
    for (float elapsed = 0; elapsed < _dropTime; elapsed += engine::Time::RealDelta()) {
        const float fall = 1 - elapsed / _dropTime;
        _box->SetLocalPosition({0, DropHeight * fall * fall, 0});
        co_await engine::NextFrame();
    }
    _box->SetLocalPosition({0, 0, 0});
    GatchaAnimBoxLanded();
    co_await engine::RealSeconds(0.35f);
    _lid->SetActive(false);
    _glow->SetActive(true);
    GatchaAnimBoxOpened();
    _token->SetActive(true);
    for (float elapsed = 0; elapsed < _dropTime; elapsed += engine::Time::RealDelta()) {
        const float grown = elapsed / _dropTime;
        _token->SetLocalScale(engine::Vector3(TokenStartScale + (1 - TokenStartScale) * grown));
        _token->SetLocalPosition({0, 160 * grown, 0});
        co_await engine::NextFrame();
    }
    _token->SetLocalScale(engine::Vector3(1));
    _token->SetLocalPosition({0, 160, 0});
    GatchaAnimModDelivered();
    GatchaAnimEnd();
    OnGatchaAnimEnd();
    co_await engine::RealSeconds(_holdTime);
    _box->SetActive(false);
    _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
}

void OpenGatchaBoxUi::SkipPressed() {
    _modBuyThanks->SkipAnimation();
}

void OpenGatchaBoxUi::OnGatchaAnimEnd() {
    _skipAreaGo->SetActive(false);
}

void OpenGatchaBoxUi::ShowMod(ModItem& mod) {
    ShowModArt(*_tokenIcon, *_tokenBg, mod);
    _box->SetActive(false);
    _token->SetActive(true);
    _token->SetLocalScale(engine::Vector3(1));
    _token->SetLocalPosition({0, 160, 0});
}

void OpenGatchaBoxUi::SkipAnimation(ModItem& mod) {
    _skipAreaGo->SetActive(false);
    _opening.Stop();
    SetUpAndShow(mod);
    _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
}

void OpenGatchaBoxUi::SetUpAndShow(ModItem& mod) {
    ShowMod(mod);
    if (!Owner().IsActive()) {
        Show();
    }
}

void OpenGatchaBoxUi::OnDisable() {
    _skipAreaGo->SetActive(false);
    PopupWindow::OnDisable();
}

void NewSingleModUi::Describe(engine::Type<NewSingleModUi>& type) {
    type.Base<PopupWindow>();
    type.Field("modStore", &NewSingleModUi::_modStore).Required();
    type.Field("modStoreScreen", &NewSingleModUi::_modStoreScreen).Required();
    type.Field("modBuyThanks", &NewSingleModUi::_modBuyThanks).Required();
    type.Field("modNameLbl", &NewSingleModUi::_modNameLbl).Required();
    type.Field("modTypeLbl", &NewSingleModUi::_modTypeLbl).Required();
    type.Field("modDescLbl", &NewSingleModUi::_modDescLbl).Required();
    type.Field("modLvlLbl", &NewSingleModUi::_modLvlLbl).Required();
    type.Field("tempModDuration", &NewSingleModUi::_tempModDuration).Required();
    type.Field("modIcon", &NewSingleModUi::_modIcon).Required();
    type.Field("modBg", &NewSingleModUi::_modBg).Required();
    type.Field("btnConfirmSingle", &NewSingleModUi::_btnConfirmSingle).Required();
    type.Field("multipleBtnsContainer", &NewSingleModUi::_multipleBtnsContainer).Required();
    type.Method("OnPressedConfirm", &NewSingleModUi::OnPressedConfirm);
    type.Method("OnPressedGoToMods", &NewSingleModUi::OnPressedGoToMods);
}

void NewSingleModUi::SetUpInfo(ModItem& mod) {
    _modObj = &mod;
    const Player::Mods::ModData& info = *mod.ModInfo();
    _modNameLbl->SetText(info.Title());
    _modTypeLbl->SetText(info.ModTypeString());
    _modLvlLbl->SetText(Localization::Format("ModLvl", mod.CurrentLevel()));
    _modDescLbl->SetText(mod.ModDesciption());
    mod.UpdateStats();
    _tempModDuration->Owner().SetActive(mod.IsTemporary());
    if (mod.IsTemporary()) {
        _tempModDuration->SetText(static_cast<const Player::Mods::TemporaryModData&>(info).DurationString());
    }
    ShowModArt(*_modIcon, *_modBg, mod);
}

bool NewSingleModUi::InsideStore() const {
    return _modStore && _modStore->Owner().IsActive() && _modStore->Enabled();
}

void NewSingleModUi::OnEnable() {
    _btnConfirmSingle->SetActive(InsideStore());
    _multipleBtnsContainer->SetActive(!InsideStore());
}

void NewSingleModUi::OnPressedConfirm() {
    if (InsideStore()) {
        _modStore->MustUpdateOwnedModsUi();
    }
    _modBuyThanks->UpdateState(GatchaBoxAnim::DismissPopup);
}

void NewSingleModUi::OnPressedGoToMods() {
    if (InsideStore()) {
        return;
    }
    _modBuyThanks->UpdateState(GatchaBoxAnim::DismissPopup);
    if (const engine::Ref<Control> control = Control::Find()) {
        control->ShowScreen(_modStoreScreen);
    }
}

void ModStoreBuyThanks::Describe(engine::Type<ModStoreBuyThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("modStore", &ModStoreBuyThanks::_modStore).Required();
    type.Field("boxOpenUi", &ModStoreBuyThanks::_boxOpenUi).Required();
    type.Field("newModInfoUi", &ModStoreBuyThanks::_newModInfoUi).Required();
    type.Method("SkipAnimation", &ModStoreBuyThanks::SkipAnimation);
}

void ModStoreBuyThanks::Init(const std::vector<engine::Ref<ModItem>>& mods) {
    if (mods.empty() || !mods.front()) {
        throw engine::Error("ModStoreBuyThanks: Tried to init with no Mod");
    }
    _modObj = mods.front();
}

void ModStoreBuyThanks::OnEnable() {
    BuyThanks::OnEnable();
    UpdateState(GatchaBoxAnim::StartBoxAnim);
}

void ModStoreBuyThanks::SkipAnimation() {
    if (_modObj && _boxOpenUi->IsAnimating()) {
        _boxOpenUi->SkipAnimation(*_modObj);
    }
}

void ModStoreBuyThanks::UpdateState(GatchaBoxAnim state) {
    switch (state) {
        case GatchaBoxAnim::StartBoxAnim:
            if (_newModInfoUi->Owner().IsActive()) {
                _newModInfoUi->Dismiss(true);
            }
            if (_modObj) {
                _boxOpenUi->StartOpenGatchaAnimation(*_modObj);
            }
            break;
        case GatchaBoxAnim::FinishedBoxAnim:
            if (_boxOpenUi->CanDismiss()) {
                _boxOpenUi->Dismiss(false);
            }
            _newModInfoUi->SetUpInfo(*_modObj);
            _newModInfoUi->Show();
            break;
        case GatchaBoxAnim::DismissPopup:
            for (PopupWindow* popup :
                 {static_cast<PopupWindow*>(_newModInfoUi.Pointer()), static_cast<PopupWindow*>(_boxOpenUi.Pointer()),
                  static_cast<PopupWindow*>(this)}) {
                if (popup->Owner().IsActive() && popup->CanDismiss()) {
                    popup->Dismiss(false);
                }
            }
            break;
        default:
            engine::Log::Error("ModStorebuyThanks: Invalid State!!!");
            break;
    }
}

void ModStoreBuyThanks::OnDisable() {
    if (_modStore) {
        _modStore->MustUpdateOwnedModsUi();
    }
    BuyThanks::OnDisable();
}

}  // namespace quorrel::Menu::Mods
