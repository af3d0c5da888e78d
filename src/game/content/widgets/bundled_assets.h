// Assets that arrive with a bundle, and that are none until it is loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "game/content/bundles/bundle_manifest.h"
#include "game/core/audio/audio_clip_info.h"

namespace widgets {
struct Font;
}

namespace quorrel {

class Bundles;

/// A font in a bundle of its own.
class BundledFont final : public engine::DataAsset {
public:
    static void Describe(engine::Type<BundledFont>& type);

    /// Requests the bundle, and loads the font when it is there. Needs the manifest.
    void Setup();
    void LoadFont();
    const std::shared_ptr<const widgets::Font>& Font() const { return _font; }
    bool IsLoaded() const { return _font != nullptr; }

private:
    void OnBundleReady(const std::string& name);

    std::string _fontName;
    std::string _bundleName;
    engine::Ref<Bundles> _bundles;
    std::shared_ptr<const widgets::Font> _font;
};

namespace Framework {

/// A sound in a bundle. A component or asset holds it as a field.
class BundledAudioClipInfo final : public IAudioClipInfo, public engine::Tracked {
public:
    static void Describe(engine::Type<BundledAudioClipInfo>& type);

    /// Loads the clip whenever that bundle becomes ready, until `Clear`.
    void Setup(const BundleManifest::Bundle& clipBundle);
    /// Requests the bundle.
    void Load();
    void Clear();

    engine::Ref<engine::AudioClip> Clip() const override { return _loadedClip; }
    float Volume() const override { return _volume; }
    bool IsReady() const { return _loadedClip != nullptr; }

private:
    void OnBundleReady(const std::string& name);

    float _volume = 1.0f;
    std::string _clipName;
    engine::Ref<Bundles> _bundles;
    const BundleManifest::Bundle* _clipBundle = nullptr;
    engine::Ref<engine::AudioClip> _loadedClip;
};

}  // namespace Framework
}  // namespace quorrel
