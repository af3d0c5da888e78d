/*
 * Forwards to the `BundleDownloadStatusView` on the same object and keeps no state of its own: the
 * selected weapon is read back from the view's bundle each time.
 */
#include "game/weapons/view/weapon_download_status.h"

#include "engine/scene/type.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

const engine::Registered<WeaponDownloadStatus> registered;

BundleDownloadStatusView& WeaponDownloadStatus::View() const {
    return *Get<BundleDownloadStatusView>();
}

engine::Event<>& WeaponDownloadStatus::OnDownloadDone() const {
    return View().OnDownloadDone;
}

engine::Ref<WeaponData> WeaponDownloadStatus::SelectedWeapon() const {
    return View().SelectedBundle().As<WeaponData>();
}

void WeaponDownloadStatus::SetSelectedWeapon(WeaponData* weapon) const {
    // Selecting the same weapon again costs no refresh of the widget.
    if (weapon != SelectedWeapon()) {
        View().SetSelectedBundle(weapon);
        View().UpdateUI();
    }
}

}  // namespace quorrel
