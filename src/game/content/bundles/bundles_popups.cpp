/*
 * Finds a popup's bundle from the popup's name, then either starts caching it or loads the popup's
 * scene object from it. CachePopup returns false if there is no such bundle.
 */
#include "engine/scene/scene_object.h"
#include "game/content/bundles/bundle_names.h"
#include "game/content/bundles/bundles.h"

namespace quorrel {

const Bundles::Bundle* Bundles::GetPopupBundle(std::string_view popupName) const {
    return GetBundle(BundleNames::PopupBundle(popupName));
}

bool Bundles::CachePopup(std::string_view popupName) {
    const Bundle* bundle = GetPopupBundle(popupName);
    return bundle && Cache(*bundle);
}

engine::Ref<engine::SceneObject> Bundles::RequestOneTimeOfferPopup(std::string_view popupName) {
    return LoadAsset<engine::SceneObject>(popupName, GetPopupBundle(popupName));
}

}  // namespace quorrel
