/*
 * Exercises the game's content while listening to the log: what is logged as an error or worse
 * during `Run` becomes a problem in the result. `ContentCheck` objects only add their function to
 * a shared list when constructed; `Run` calls the scene checks as it reads each scene and the
 * others at the very end.
 */
#include "engine/assets/content_check.h"

#include <set>

#include "engine/assets/asset_store.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_files.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

struct Checks {
    std::vector<void (*)()> once;
    std::vector<ContentCheck::SceneCheck> forEachScene;
};

Checks& TheChecks() {
    // Checks register from constructors of globals in other source files, whose order is not
    // fixed. A static inside the function is built on first use, so the lists exist for whichever
    // comes first.
    static Checks checks;
    return checks;
}

/// The files in the folders that assets are loaded from.
std::set<std::string> AssetFiles() {
    // A set, because types may share a folder or have one inside another's; each file is still
    // loaded and counted once.
    std::set<std::string> paths;
    for (const TypeInfo* type : TypeInfo::All()) {
        if (!type->Folder().empty()) {
            std::ranges::move(ContentFiles::List(type->Folder()), std::inserter(paths, paths.end()));
        }
    }
    return paths;
}

void CheckScene(const std::string& path) {
    // Folder and ending are dropped: "scenes/caves/entry.json" is read as "entry".
    const std::string name = std::filesystem::path(path).stem();
    const ObjectTrees trees = ObjectReader::ReadScene(name);
    // These are bare pointers into `trees`, so a check must not keep them after it returns.
    std::vector<SceneObject*> roots;
    for (const auto& tree : trees) {
        roots.push_back(tree.get());
    }
    for (const ContentCheck::SceneCheck check : TheChecks().forEachScene) {
        // Caught for each check, so that one failure neither hides the others' findings nor lacks
        // the scene's path.
        try {
            check(name, roots);
        } catch (const std::exception& error) {
            Log::Error("{}: {}", path, error.what());
        }
    }
}

}  // namespace

ContentCheck::ContentCheck(void (*check)()) {
    TheChecks().once.push_back(check);
}

ContentCheck::ContentCheck(SceneCheck check) {
    TheChecks().forEachScene.push_back(check);
}

ContentCheck::Result ContentCheck::Run() {
    Result result;
    // It has to exist before the first step below, since problems are gathered only through it.
    const Log::Listener listener([&](Log::Level level, std::string_view message) {
        if (level >= Log::Level::Error) {
            result.problems.emplace_back(message);
        }
    });
    for (const TypeInfo* type : TypeInfo::All()) {
        Log::Guard([&] { TypeInfo::Find(type->Name()); });
    }
    for (const std::string& path : AssetFiles()) {
        ++result.files;
        Log::Guard([&] { Assets::LoadFile(path); });
    }
    for (const std::string& path : ContentFiles::List("scenes")) {
        ++result.files;
        Log::Guard([&] { CheckScene(path); });
    }
    for (const auto check : TheChecks().once) {
        Log::Guard(check);
    }
    return result;
}

}  // namespace engine
