// The remote configuration: one document whose sections are the files of config/, each named for its section. A
// folder of config/ named for a language, such as config/en/, holds the sections that the document has in that
// language: a request whose "language" is that code gets them in place of the folder's own.

#include <filesystem>
#include <map>

#include "engine/base/error.h"
#include "services/content.h"
#include "services/service.h"

namespace services {
namespace {

/// `document` with a section for each file of `folder`, which replaces one of the same name.
engine::Json WithSections(engine::Json document, const Content& content, const std::filesystem::path& folder) {
    for (const auto& [section, reader] : content.ReadFolder(folder)) {
        if (!reader.Value().IsObject()) {
            reader.Fail("expected an object: a section of the configuration");
        }
        document.Set(section, reader.Value());
    }
    return document;
}

void Open(Routes& routes, Context& context) {
    const engine::Json document = WithSections(engine::Json::Object{}, context.content, "config");
    std::map<std::string, std::string, std::less<>> translated;
    if (std::filesystem::is_directory(context.content.Root() / "config")) {
        for (const auto& entry : std::filesystem::directory_iterator(context.content.Root() / "config")) {
            if (entry.is_directory()) {
                const std::string language = entry.path().filename().string();
                translated[language] =
                    WithSections(document, context.content, std::filesystem::path("config") / language).Dump();
            }
        }
    }
    routes.Address("configurationUrl", "/");
    routes.Get("config", "/config",
               [document = document.Dump(), translated = std::move(translated)](const Request& request) {
                   const auto found = translated.find(request.Field("language"));
                   return Reply{.body = found == translated.end() ? document : found->second};
               });
}

const Registration registration("config", Open);

}  // namespace
}  // namespace services
