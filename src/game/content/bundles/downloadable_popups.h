#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/content/bundles/bundle_manifest.h"

namespace engine {
class SceneObject;
}

namespace quorrel {

class Bundles;

/// The names of the two popups that compare an offered weapon with the player's. Each is the template of that name in
/// the bundle of that name followed by "PopupBundle".
class DownloadablePopupsResources final : public engine::DataAsset {
public:
    static void Describe(engine::Type<DownloadablePopupsResources>& type);

    const std::string& OneTimeOfferComparingUsabilityName() const { return _oneTimeOfferComparingUsabilityName; }
    const std::string& OneTimeOfferComparingWeaponParamsName() const { return _oneTimeOfferComparingWeaponParamsName; }

private:
    std::string _oneTimeOfferComparingUsabilityName;
    std::string _oneTimeOfferComparingWeaponParamsName;
};

/// On the application root (`App::DownloadablePopups()`): fetches the one-time offer popup of the player's test group.
/// Each time the menus have loaded it queues that popup's bundle for download, if the group asks for a downloaded
/// popup at all. A popup that the manifest lacks is never there.
class DownloadablePopupsDownloader final : public engine::Component {
public:
    static void Describe(engine::Type<DownloadablePopupsDownloader>& type);

    /// The templates, or none while their bundle is not loaded; asking requests it.
    engine::Ref<engine::SceneObject> OneTimeOfferComparingUsability();
    engine::Ref<engine::SceneObject> OneTimeOfferComparingWeaponParams();
    engine::Ref<engine::SceneObject> RequestCurrentOneTimeOfferPopup();
    /// The usability popup for the players in its group, the weapon parameters one for the others.
    const std::string& GetCurrentPopupName() const;
    void CacheOneTimeOfferPopup();
    const BundleManifest::Bundle* GetOneTimeOfferComparingUsabilityBundle() const;
    const BundleManifest::Bundle* GetOneTimeOfferComparingWeaponParams() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<DownloadablePopupsResources> _resources;
    engine::Ref<Bundles> _bundles;
};

}  // namespace quorrel
