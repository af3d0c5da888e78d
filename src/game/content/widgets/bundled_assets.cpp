/*
 * Loads a font and a sound out of bundles that may arrive late. Each subscribes to BundleReady,
 * compares the name with its own bundle, and tries the load again when it matches. The font also
 * makes a first attempt during Setup, whereas the sound waits for Load or for the event.
 */
#include "game/content/widgets/bundled_assets.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundle_names.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "widgets/text/font_file.h"

namespace quorrel {

const engine::Registered<BundledFont> registered;

void BundledFont::Describe(engine::Type<BundledFont>& type) {
    type.Field("fontName", &BundledFont::_fontName).Required();
}

void BundledFont::Setup() {
    _bundleName = BundleNames::FontBundle(_fontName);
    _bundles = App::Bundles();
    // Subscribing comes before the first attempt, so a bundle that becomes ready from then on is
    // noticed.
    _bundles->BundleReady.Add(this, &BundledFont::OnBundleReady);
    LoadFont();
}

void BundledFont::LoadFont() {
    // A loaded font is kept, so later calls and repeated events cost nothing.
    if (_font) {
        return;
    }
    if (const auto file = _bundles->LoadAsset<widgets::FontFile>(_fontName, _bundles->GetBundle(_bundleName))) {
        _font = file->Font();
    }
}

void BundledFont::OnBundleReady(const std::string& name) {
    if (name == _bundleName) {
        LoadFont();
    }
}

namespace Framework {

void BundledAudioClipInfo::Describe(engine::Type<BundledAudioClipInfo>& type) {
    type.Field("volume", &BundledAudioClipInfo::_volume);
    type.Field("clipName", &BundledAudioClipInfo::_clipName).Required();
}

void BundledAudioClipInfo::Setup(const BundleManifest::Bundle& clipBundle) {
    // Only the address is kept, so the manifest's entry must stay in place for as long as the
    // sound may load.
    _clipBundle = &clipBundle;
    _bundles = App::Bundles();
    _bundles->BundleReady.Add(this, &BundledAudioClipInfo::OnBundleReady);
}

void BundledAudioClipInfo::Load() {
    if (!_loadedClip) {
        _loadedClip = _bundles->LoadAsset<engine::AudioClip>(_clipName, _clipBundle);
    }
}

void BundledAudioClipInfo::Clear() {
    // Before Setup there is nothing to unsubscribe from. A clip that is already loaded stays
    // available after Clear.
    if (_bundles) {
        _bundles->BundleReady.Remove(this, &BundledAudioClipInfo::OnBundleReady);
    }
}

void BundledAudioClipInfo::OnBundleReady(const std::string& name) {
    if (name == _clipBundle->name) {
        Load();
    }
}

}  // namespace Framework
}  // namespace quorrel
