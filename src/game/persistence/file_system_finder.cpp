/*
 * Asks the Android activity for its files folder through Java, by two methods in turn, and falls
 * back on the runtime's data folder. A Java exception becomes an empty text, so it never reaches
 * the caller of `GetFilePath`.
 */
#include "game/persistence/file_system_finder.h"

#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"

namespace quorrel::FileSystemFinder {
namespace {

std::string AskFilesFolder(std::string_view pathMethod, std::string& error) {
    try {
        return engine::Java::Activity().Call("getFilesDir").AsObject().Call(pathMethod).AsText();
    } catch (const std::exception& failure) {
        error = std::string("exception: ") + failure.what();
        return {};
    }
}

}  // namespace

std::filesystem::path GetFilePath() {
    std::string error;
    // The canonical path is asked for only if the absolute one came back empty. `error` serves the
    // two calls alone and is dropped here.
    for (const auto way : {GetAndroidDataPathWay1, GetAndroidDataPathWay2}) {
        if (const std::string folder = way(error); !folder.empty()) {
            return folder;
        }
    }
    return engine::Runtime::Current().Options().folders.data;
}

std::string GetAndroidDataPathWay1(std::string& error) {
    return AskFilesFolder("getAbsolutePath", error);
}

std::string GetAndroidDataPathWay2(std::string& error) {
    return AskFilesFolder("getCanonicalPath", error);
}

}  // namespace quorrel::FileSystemFinder
