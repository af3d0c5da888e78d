/*
 * Collects the install functions of the host's services during static initialisation and runs them
 * in each new runtime, before the first scene is asked for.
 */
#include "desktop/host.h"

#include <vector>

#include "desktop/options.h"
#include "engine/scene/scenes.h"
#include "game/core/edition.h"
#include "widgets/localization.h"

namespace desktop {
namespace {

std::vector<void (*)()>& Installers() {
    // Made on first use, because HostService objects in other source files may be constructed
    // before this file's own statics. Their order across files is unspecified, so no installer may
    // count on another having run.
    static std::vector<void (*)()> installers;
    return installers;
}

}  // namespace

HostService::HostService(void (*install)()) {
    Installers().push_back(install);
}

void ChooseEdition(const Options& options) {
    quorrel::Edition& edition = quorrel::Edition::Current();
    edition = quorrel::Edition::Named(options.edition);
    quorrel::Edition::ApplySettings();
    // Comes after the edition and its settings, so that the user's language wins.
    if (!options.language.empty()) {
        edition.language = options.language;
    }
    widgets::Localization::SetLanguage(edition.language);
}

void InstallServices() {
    for (const auto install : Installers()) {
        install();
    }
}

std::shared_ptr<engine::SceneLoad> StartGame() {
    InstallServices();
    return engine::Scenes::Load("Main");
}

}  // namespace desktop
