/*
 * Connects a weapon to its bundles and to the save. Models, textures and download states are asked
 * of App::Bundles() at each call, and nothing is kept here. The two dates are the state this code
 * owns: WasSelected and Request stamp them, SaveTo and LoadFrom carry them between sessions, and
 * WasRecentlyViewed reads the second.
 */
#include "engine/render/texture.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

constexpr double RecentDays = 3;

}  // namespace

engine::Ref<engine::SceneObject> WeaponPartTemplate::Template() const {
    return App::Bundles()->LoadAsset<engine::SceneObject>(templateName);
}

engine::Ref<engine::SceneObject> WeaponParams::GetTemplateForPart(std::string_view partName) const {
    const WeaponPartTemplate entry{std::string(partName), GetTemplateNameForPart(partName)};
    // A part without a template name yields none, and the bundles are not asked for an asset with
    // an empty name.
    return entry.templateName.empty() ? nullptr : entry.Template();
}

void WeaponData::SaveTo(SaveObject& object, const SaveDocument& document) const {
    object.Set(SaveTag::UpgradeLevels, Upgrades().Save(document));
    // Zero ticks stands for a date that was never set, and its tag is left out of the save.
    if (_lastTimeUsed.Ticks() != 0) {
        object.Set(SaveTag::LastTimeUsed, SaveUtils::SaveDateTime(_lastTimeUsed));
    }
    if (_lastTimeViewed.Ticks() != 0) {
        object.Set(SaveTag::LastTimeViewed, SaveUtils::SaveDateTime(_lastTimeViewed));
    }
}

void WeaponData::LoadFrom(const SaveObject& object, const SaveDocument& document) {
    // Outside the guard that the dates have, so an error in loading the upgrade levels reaches the
    // caller.
    Upgrades().Load(object[SaveTag::UpgradeLevels], document);
    // These dates only steer the cache, so one that makes no sense must not cost the player their save.
    const auto loadDate = [&](SaveTag tag, engine::DateTime& date) {
        try {
            // A missing tag leaves the date as it was, while an unreadable one resets it. Each
            // date is guarded separately, so a bad one does not stop the other from loading.
            date = object.Has(tag) ? SaveUtils::LoadDateTime(object[tag], {}) : date;
        } catch (const engine::Error&) {
            date = {};
        }
    };
    loadDate(SaveTag::LastTimeUsed, _lastTimeUsed);
    loadDate(SaveTag::LastTimeViewed, _lastTimeViewed);
}

void WeaponData::WasSelected() {
    _lastTimeUsed = App::DateTime().UtcNow();
}

bool WeaponData::WasRecentlyViewed() const {
    // The limit is inclusive: 2.5 days ago counts, and so does exactly 3. A date ahead of the
    // clock gives a negative span and counts too.
    return (App::DateTime().UtcNow() - _lastTimeViewed).TotalDays() <= RecentDays;
}

engine::Ref<engine::SceneObject> WeaponData::Template() const {
    return App::Bundles()->LoadAsset<engine::SceneObject>(_templateName);
}

engine::Ref<engine::SceneObject> WeaponData::TemplateStore() const {
    return App::Bundles()->LoadAsset<engine::SceneObject>(_templateStoreName);
}

engine::Ref<engine::SceneObject> WeaponData::AdditionalTemplateStore() const {
    return App::Bundles()->LoadAsset<engine::SceneObject>(_additionalTemplateStoreName);
}

engine::Ref<engine::Texture> WeaponData::Thumbnail() const {
    // The temporary downloader lives until the whole expression ends, so it outlasts the use of
    // the bundle pointer in the call.
    return GetTextureFromBundle(Downloader().FirstBundle());
}

engine::Ref<engine::Texture> WeaponData::GetTextureFromBundle(const BundleManifest::Bundle* bundle) const {
    return App::Bundles()->LoadAsset<engine::Texture>(_thumbnailName, bundle);
}

CompositeBundleDownloader WeaponData::Downloader() const {
    return App::BundleDownloaderFactory().CreateWeaponTextureDownloader(Name());
}

std::vector<std::string> WeaponData::AllPartsTemplatesNames() const {
    std::vector<std::string> names;
    // Reads the ordinary tables directly and not through BaseParams, so the list does not vary
    // with the test flag.
    for (const PartTemplate& entry : _baseParams.PartTemplates()) {
        names.push_back(entry.templateName);
    }
    for (const UpgradablePart& part : _partsUpgrades) {
        for (const WeaponUpgrade& step : part.Upgrades()) {
            // A step may leave the model unchanged and name no template; such steps add nothing to
            // the list.
            if (!step.TemplateName().empty()) {
                names.push_back(step.TemplateName());
            }
        }
    }
    return names;
}

bool WeaponData::IsReady() const {
    return App::Bundles()->IsWeaponReady(*this);
}

bool WeaponData::IsCached() const {
    return App::Bundles()->IsWeaponCached(*this);
}

BundlesDownloadState WeaponData::DownloadState() const {
    return App::Bundles()->GetWeaponDownloadState(*this);
}

void WeaponData::Cache() {
    App::Bundles()->CacheWeapon(*this);
}

bool WeaponData::Request() {
    // Stamped before the outcome is known, so a weapon still downloading counts as viewed.
    // WeaponView calls this each frame while it waits, which keeps the date current.
    _lastTimeViewed = App::DateTime().UtcNow();
    return App::Bundles()->RequestWeapon(*this);
}

}  // namespace quorrel
