/*
 * Finds JSON files below a root folder that must exist at construction, and parses them anew on
 * each call. ReadFolder lists names first, then passes each through Read, so one bad file fails
 * the whole folder. Nothing is cached.
 */
#include "services/content.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace services {

Content::Content(std::filesystem::path root) : _root(std::move(root)) {
    if (!std::filesystem::is_directory(_root)) {
        throw engine::Error("The services' content folder {} is missing", _root.string());
    }
}

engine::JsonReader Content::Read(const std::filesystem::path& file) const {
    const std::filesystem::path path = _root / file;
    if (!std::filesystem::is_regular_file(path)) {
        throw engine::Error("services/{}: the file is missing", file.string());
    }
    // Forward slashes on every platform, so errors name a file alike everywhere.
    const std::string name = "services/" + file.generic_string();
    return {engine::Json::ParseAuthored(engine::ReadFile(path), name), name};
}

std::vector<std::pair<std::string, engine::JsonReader>> Content::ReadFolder(const std::filesystem::path& folder) const {
    std::vector<std::filesystem::path> files;
    // A folder that doesn't exist yields an empty list, not an error.
    if (std::filesystem::is_directory(_root / folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(_root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(entry.path().filename());
            }
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::ranges::sort(files);
    std::vector<std::pair<std::string, engine::JsonReader>> read;
    for (const std::filesystem::path& file : files) {
        read.emplace_back(file.stem().string(), Read(folder / file));
    }
    return read;
}

}  // namespace services
