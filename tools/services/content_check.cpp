// The content check opens every service on the authored content, as `services` does when it starts.

#include "engine/assets/content_check.h"

#include "engine/base/temporary_folder.h"
#include "engine/scene/runtime.h"
#include "services/server.h"

namespace services {
namespace {

const engine::ContentCheck check([] {
    const engine::TemporaryFolder data;
    const std::vector<std::filesystem::path> content = engine::Folders::InstalledContent();
    const Server server({.dataFolder = data.Path(),
                         .contentFolder = content.front() / "services",
                         .picturesFolder = content.back() / "textures"});
});

}  // namespace
}  // namespace services
