/*
 * Holds the settings of the running edition in one shared object and answers questions about it.
 * The getters read that object at each call, so a change to it shows at once.
 */
#include "game/core/edition.h"

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace quorrel {

Edition& Edition::Current() {
    static Edition current;
    return current;
}

// Flags not listed here keep their defaults, so the China, Amazon and debug marks are not turned
// on by choosing this edition.
Edition Edition::Full() {
    return {.usePowerups = true,
            .mostWantedEnabled = true,
            .singlePlayerSubscription = true,
            .multiplayerSubscription = true,
            .augmentedReality = true,
            .allowMods = true,
            .gear = true,
            .tournaments = true,
            .clans = true,
            .pvpArena = true,
            // The arena pays in battle tokens, which gear upgrades cost: an edition with the arena takes them.
            .battleTokens = true};
}

// Names must match exactly, so "Full" throws. The result is a fresh value, and Current stays as it
// was until the caller assigns to it.
Edition Edition::Named(std::string_view name) {
    if (name != "standard" && name != "full") {
        throw engine::Error("There is no edition \"{}\": choose standard or full", name);
    }
    return name == "full" ? Full() : Edition();
}

bool Utilities::ChinaRuntime::IsChina() {
    return Edition::Current().isChina;
}

bool Utilities::ChinaRuntime::IsOfficial() {
    return engine::EqualsIgnoreCase(Edition::Current().packageId, Edition::Current().publisherPackageId);
}

bool AmazonRuntime::IsAmazon() {
    return Edition::Current().isAmazon;
}

bool IsDebugGetter::IsDebug() {
    return Edition::Current().isDebug;
}

bool IsDebugGetter::IsRelease() {
    return !IsDebug();
}

}  // namespace quorrel
