#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace packer {

constexpr const char* ManifestName = "Manifest";

/// Content paths, and where each file is on disk.
using Files = std::map<std::string, std::filesystem::path>;

/// A declared bundle, with its patterns resolved.
struct Declaration {
    std::string name;
    bool preload = false;
    Files files;
    std::vector<std::string> dependencies;
};

/// All files of the content folders. Of two with the same path, that of the earlier folder counts.
Files ListFiles(const std::vector<std::filesystem::path>& folders);

/// Reads every JSON file of the folder, in the order of their names. Throws `engine::Error` for a mistake.
std::vector<Declaration> ReadDeclarations(const std::filesystem::path& folder, const Files& content);

}  // namespace packer
