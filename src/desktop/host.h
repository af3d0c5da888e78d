#pragma once

#include <memory>

namespace engine {
class SceneLoad;
}

namespace desktop {

struct Options;

/// Something that the desktop does in the phone's place, such as answering a class of the Java bridge. Define one,
/// `const`, in its source file; `install` runs in each new runtime before the game starts.
struct HostService {
    explicit HostService(void (*install)());
};

/// Makes the edition and the language those that the user chose. Needs a runtime.
void ChooseEdition(const Options& options);

/// Installs the host's services in the running runtime.
void InstallServices();

/// Does that, and has the next frame open the game's first scene.
std::shared_ptr<engine::SceneLoad> StartGame();

}  // namespace desktop
