#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace quorrel {

/// The catalogue of every bundle of the build, known as `Bundles::Manifest`. The bundle service owns it, and its
/// entries keep their addresses. A name that it does not hold gives none.
class BundleManifest {
public:
    struct Bundle {
        static void Describe(engine::Type<Bundle>& type);

        std::string name;
        uint32_t crc = 0;
        int version = 0;
        int64_t size = 0;  // bytes
        /// Shipped with the game, and never downloaded.
        bool included = false;
        /// An included bundle that is loaded at the start.
        bool preload = false;
        bool isScene = false;
        std::vector<std::string> assets;
        std::vector<std::string> dependencies;
    };

    /// Throws `Error` for a text that is no manifest.
    explicit BundleManifest(std::string_view text);
    BundleManifest(const BundleManifest&) = delete;
    BundleManifest& operator=(const BundleManifest&) = delete;

    const std::deque<Bundle>& Entries() const { return _bundles; }
    bool IsLoaded() const { return !_bundles.empty(); }
    void Add(Bundle bundle);

    /// Of two entries with one name, the later.
    const Bundle* Get(std::string_view name) const;
    bool BundleExists(std::string_view name) const { return Get(name) != nullptr; }
    const Bundle* FindBundleAsset(std::string_view assetName) const { return FindHolder(assetName, false); }
    const Bundle* FindBundleScene(std::string_view sceneName) const { return FindHolder(sceneName, true); }

    /// All that the roots depend on, each once and after its own dependencies. Unknown names are passed over.
    std::vector<const Bundle*> CollectDependencies(std::span<const Bundle* const> roots) const;

private:
    const Bundle* FindHolder(std::string_view name, bool isScene) const;

    std::deque<Bundle> _bundles;
    std::map<std::string, const Bundle*, std::less<>> _bundlesByName;
};

/// The bundles that one feature needs, in order.
using BundleGroup = std::vector<const BundleManifest::Bundle*>;

}  // namespace quorrel
