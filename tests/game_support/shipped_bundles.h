#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

/// Makes `streaming` a copy of the game's shipped streaming folder, its files linked, whose manifest ships none of
/// `bundles`: one that the game ships is no longer included, and one that it lacks is added, taking any checksum. A
/// test points `engine::StreamingAssets` at the copy before the game starts.
void ShipWithout(const std::filesystem::path& streaming, const std::vector<std::string>& bundles);

}  // namespace support
