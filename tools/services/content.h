#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_reader.h"

namespace services {

/// What the services serve that we author: the JSON files below one folder (assets/services), read strictly.
/// A file that is missing or not JSON throws `engine::Error` with its name and place.
class Content {
public:
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    /// A file by its path below the root.
    engine::JsonReader Read(const std::filesystem::path& file) const;
    /// Every JSON file of a folder below the root, by the file's name without ".json", in the order of the names.
    std::vector<std::pair<std::string, engine::JsonReader>> ReadFolder(const std::filesystem::path& folder) const;

private:
    std::filesystem::path _root;
};

}  // namespace services
