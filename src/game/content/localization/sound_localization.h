#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "game/content/localization/language.h"
#include "game/core/audio/audio_clip_info.h"

namespace quorrel::AssetLocalization {

struct SoundLocalizationInfo {
    static void Describe(engine::Type<SoundLocalizationInfo>& type);

    Language language = Language::English;
    Framework::AudioClipInfo audioClipInfo;
};

/// The versions of one sound for other languages. A component holds it as a field, beside the sound itself.
class SoundLocalization {
public:
    static void Describe(engine::Type<SoundLocalization>& type);

    /// That of the texts' language, or else `defaultSound`.
    const Framework::AudioClipInfo& GetLocalizedSound(const Framework::AudioClipInfo& defaultSound) const;

private:
    std::vector<SoundLocalizationInfo> _soundInfos;
};

}  // namespace quorrel::AssetLocalization
