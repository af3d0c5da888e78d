// The remote configuration: one document whose sections are the files of config/, each named for its section.

#include "engine/base/error.h"
#include "services/content.h"
#include "services/service.h"

namespace services {
namespace {

void Open(Routes& routes, Context& context) {
    engine::Json document = engine::Json::Object{};
    for (const auto& [section, reader] : context.content.ReadFolder("config")) {
        if (!reader.Value().IsObject()) {
            reader.Fail("expected an object: a section of the configuration");
        }
        document.Set(section, reader.Value());
    }
    routes.Address("configurationUrl", "/");
    routes.Get("config", "/config", [document = document.Dump()](const Request&) { return Reply{.body = document}; });
}

const Registration registration("config", Open);

}  // namespace
}  // namespace services
