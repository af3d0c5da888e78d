// The content server: the game's packed bundles, each at its name, as the game downloads one that it does not have.

#include "services/service.h"

namespace services {
namespace {

void Open(Routes& routes, Context& context) {
    routes.Address("bundlesUrl", "/bundles/");
    routes.Get("bundles.file", "/bundles/([A-Za-z0-9_.-]+)", [folder = context.bundles](const Request& request) {
        const std::string& name = request.captures.at(0);
        std::optional<std::string> bytes = name.starts_with('.') ? std::nullopt : ReadFileInside(folder, name);
        if (!bytes) {
            return Reply::Error(404, "no such bundle");
        }
        return Reply::File(std::move(*bytes), "application/octet-stream");
    });
}

const Registration registration("bundles", Open);

}  // namespace
}  // namespace services
