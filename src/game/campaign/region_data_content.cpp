/*
 * Connects a city with the bundles that hold its content. Most calls go straight to the Bundles
 * service with the region as argument. What is decided here is whether the content should stay on
 * the device, which depends on the player's request, the build flag and how far the player is in
 * the campaign. Pictures follow that decision through KeptPicture.
 */
#include "engine/render/texture.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundle_names.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

constexpr double RequestLifetimeDays = 3;
/// Once the player is past this Spec Ops level of the furthest city, the next city is fetched.
constexpr int SpecOpsBeforePrefetch = 3;

}  // namespace

bool RegionData::IsReady() const {
    return App::Bundles()->IsRegionReady(*this);
}

bool RegionData::IsCached() const {
    return App::Bundles()->IsRegionCached(*this);
}

bool RegionData::IsSceneryCached() const {
    return App::Bundles()->IsSceneryCached(SceneName());
}

BundlesDownloadState RegionData::DownloadState() const {
    return App::Bundles()->GetRegionDownloadState(*this);
}

bool RegionData::Request() {
    return App::Bundles()->RequestRegion(*this);
}

bool RegionData::RequestPictures() {
    return App::Bundles()->RequestRegionPictures(*this);
}

void RegionData::Cache() {
    App::Bundles()->CacheRegion(*this);
}

void RegionData::UserCache() {
    Cache();
    SetIsRequested(true);
}

void RegionData::Uncache() {
    App::Bundles()->UncacheRegion(*this);
}

bool RegionData::IsRequested() const {
    // The lapse is found only when someone asks, which is why a const method writes a mutable
    // flag. Exactly three days still counts as requested. Playing again after the flag has dropped
    // does not bring it back.
    if ((App::DateTime().UtcNow() - _lastTimePlayed).TotalDays() > RequestLifetimeDays) {
        _isRequested = false;
    }
    return _isRequested;
}

void RegionData::SetIsRequested(bool requested) {
    _isRequested = requested;
    if (requested) {
        // Restarts the three days. Without it, a request for a city last played four days ago
        // would lapse at the next check.
        OnLevelPlayed();
    }
}

bool RegionData::ShouldKeepCached() const {
    const engine::Ref<RegionData> top = App::User()->Regions().Top();
    if (IsRequested() || _includeInBuild || top == this) {
        return true;
    }
    // With city 4 on top, a value of 0 keeps city 3, values 1 to 3 keep neither neighbour, and 4
    // or more keeps city 5.
    const int specOps = top->SpecialLevels().Top()->Number();
    return (specOps <= 0 && _number == top->Number() - 1) ||
           (specOps > SpecOpsBeforePrefetch && _number == top->Number() + 1);
}

engine::Ref<engine::Texture> RegionData::ImageLocked() const {
    const engine::Ref<Bundles> bundles = App::Bundles();
    return bundles->LoadAsset<engine::Texture>(_imageLockedName,
                                               bundles->GetBundle(BundleNames::ImageLockedTexture(_imageLockedName)));
}

engine::Ref<engine::Texture> RegionData::KeptPicture(const std::string& name) const {
    if (name.empty() || !(IsCached() || ShouldKeepCached())) {
        return nullptr;
    }
    return App::Bundles()->LoadAsset<engine::Texture>(name);
}

}  // namespace quorrel
