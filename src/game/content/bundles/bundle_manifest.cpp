/*
 * Turns the manifest's JSON text into a list of bundles and answers lookups on it. The constructor
 * passes each parsed entry to Add, which stores it and indexes it by name. Get reads that index,
 * while the search by asset walks the list. Collecting dependencies follows their names through
 * Get, depth first.
 */
#include "game/content/bundles/bundle_manifest.h"

#include <algorithm>
#include <set>

#include "engine/scene/type.h"

namespace quorrel {
namespace {

using Bundle = BundleManifest::Bundle;

struct ManifestFile {
    static void Describe(engine::Type<ManifestFile>& type) { type.Field("Bundles", &ManifestFile::bundles); }

    std::vector<Bundle> bundles;
};

void CollectDependenciesImpl(const BundleManifest& manifest, const Bundle& bundle, std::set<const Bundle*>& visited,
                             BundleGroup& found) {
    for (const std::string& name : bundle.dependencies) {
        // The insert comes before the descent, so bundles that depend on each other in a circle
        // end the recursion.
        if (const Bundle* dependency = manifest.Get(name); dependency && visited.insert(dependency).second) {
            CollectDependenciesImpl(manifest, *dependency, visited, found);
            // Pushed after the descent: a root that needs B, where B needs C, yields C, then B.
            found.push_back(dependency);
        }
    }
}

}  // namespace

void Bundle::Describe(engine::Type<Bundle>& type) {
    type.Field("Name", &Bundle::name);
    type.Field("Crc", &Bundle::crc);
    type.Field("Version", &Bundle::version);
    type.Field("Size", &Bundle::size);
    type.Field("Included", &Bundle::included);
    type.Field("Preload", &Bundle::preload);
    type.Field("IsScene", &Bundle::isScene);
    type.Field("Assets", &Bundle::assets);
    type.Field("Dependencies", &Bundle::dependencies);
}

BundleManifest::BundleManifest(std::string_view text) {
    ManifestFile file = engine::FromJson<ManifestFile>(engine::Json::Parse(text));
    for (Bundle& bundle : file.bundles) {
        Add(std::move(bundle));
    }
}

void BundleManifest::Add(Bundle bundle) {
    const Bundle& added = _bundles.emplace_back(std::move(bundle));
    // The pointer stays valid because a deque does not move its elements when it grows at the end.
    _bundlesByName[added.name] = &added;
}

const Bundle* BundleManifest::Get(std::string_view name) const {
    const auto found = _bundlesByName.find(name);
    return found == _bundlesByName.end() ? nullptr : found->second;
}

const Bundle* BundleManifest::FindHolder(std::string_view name, bool isScene) const {
    for (const Bundle& bundle : _bundles) {
        if (bundle.isScene == isScene && std::ranges::find(bundle.assets, name) != bundle.assets.end()) {
            return &bundle;
        }
    }
    return nullptr;
}

BundleGroup BundleManifest::CollectDependencies(std::span<const Bundle* const> roots) const {
    std::set<const Bundle*> visited;
    BundleGroup found;
    for (const Bundle* root : roots) {
        // Roots are not marked as visited, so one that another root depends on is listed too.
        CollectDependenciesImpl(*this, *root, visited, found);
    }
    return found;
}

}  // namespace quorrel
