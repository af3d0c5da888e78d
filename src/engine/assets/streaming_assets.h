#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

/// Files that ship with the game as they are, outside the content: the included bundles and their manifest. Requests
/// reach them as "file://" followed by their path.
namespace engine::StreamingAssets {

/// The folder "streaming" beside the installed content, unless this run has been given another.
std::filesystem::path Path();
void SetPath(std::filesystem::path folder);

/// The file that an address names, existing or not. None unless it is a "file://" address inside the folder, so that an
/// address from outside cannot reach any other file.
std::optional<std::filesystem::path> FileAt(std::string_view url);

}  // namespace engine::StreamingAssets
