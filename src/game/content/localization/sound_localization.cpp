/*
 * Picks the version of a sound by comparing the name of each entry's language with the one the
 * texts use.
 */
#include "game/content/localization/sound_localization.h"

#include "engine/scene/type.h"
#include "widgets/localization.h"

namespace quorrel::AssetLocalization {

void SoundLocalizationInfo::Describe(engine::Type<SoundLocalizationInfo>& type) {
    type.Field("language", &SoundLocalizationInfo::language);
    type.Field("audioClipInfo", &SoundLocalizationInfo::audioClipInfo);
}

void SoundLocalization::Describe(engine::Type<SoundLocalization>& type) {
    type.Field("soundInfos", &SoundLocalization::_soundInfos);
}

// The result refers either to an entry of this object or to the argument itself, so it must not
// outlive whichever it came from.
const Framework::AudioClipInfo& SoundLocalization::GetLocalizedSound(
    const Framework::AudioClipInfo& defaultSound) const {
    for (const SoundLocalizationInfo& info : _soundInfos) {
        // The first match wins, so a second entry for the same language is never reached.
        if (engine::EnumName(info.language) == widgets::Localization::Language()) {
            return info.audioClipInfo;
        }
    }
    return defaultSound;
}

}  // namespace quorrel::AssetLocalization
