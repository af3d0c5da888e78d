#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/asset.h"

namespace engine {

/// Owns the assets of one runtime, which owns it. For the engine's own use: see `Assets`.
class AssetStore {
public:
    enum class Sweep { MadeByCode, All };

    /// The kind of asset that a file is, by its folder and ending, or none.
    static const TypeInfo* KindOfFile(std::string_view path);

    Ref<Asset> TryLoad(const TypeInfo& kind, std::string_view name);
    Ref<Asset> LoadFile(const TypeInfo& kind, const std::string& path);
    /// Whether an asset of that file is kept, and so would not be read again.
    bool Has(const std::string& path) const { return _byPath.contains(path); }
    Ref<Asset> Adopt(std::unique_ptr<Asset> asset);

    static void Enable(Asset& asset);
    static void Disable(Asset& asset);
    void Destroy(Asset& asset);
    void DestroyAll();

    /// Frees the assets that nothing refers to, and then those that only they referred to.
    void SweepNow(Sweep sweep);
    /// Lets each asset that stays let go of what it can read again.
    void Trim();
    /// Objects destroyed in this frame hold their references until its end.
    void SweepAtFrameEnd(Sweep sweep) { _sweepDue = std::max(sweep, _sweepDue.value_or(sweep)); }
    void EndFrame();

private:
    Asset& Keep(std::unique_ptr<Asset> asset);
    std::unique_ptr<Asset> Release(Asset& asset);

    std::map<int, std::unique_ptr<Asset>> _byAge;
    std::unordered_map<std::string, Asset*> _byPath;
    std::optional<Sweep> _sweepDue;
};

}  // namespace engine
