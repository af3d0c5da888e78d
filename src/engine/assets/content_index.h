#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/content_files.h"

namespace engine {

/// Which source holds which content file. The runtime owns it. For the engine's own use: see `ContentFiles`.
class ContentIndex {
public:
    /// A folder that does not exist holds nothing.
    explicit ContentIndex(const std::vector<std::filesystem::path>& folders);

    void Mount(std::shared_ptr<const AssetSource> source);
    void Unmount(const AssetSource& source);

    bool Exists(std::string_view path) const { return _sources.contains(path); }
    bool Lasts(std::string_view path) const;
    std::string Read(std::string_view path) const;
    std::shared_ptr<const std::string_view> Map(std::string_view path) const;
    std::string DiskPath(std::string_view path) const;
    std::vector<std::string> List(std::string_view folder) const;

    /// The path of the file below `folder` that an asset's name means, or empty. Throws `Error` if several fit.
    std::string Find(std::string_view folder, std::string_view name, std::span<const std::string> extensions) const;
    std::string FindScene(std::string_view name) const;

private:
    /// By path; the last source of a list wins.
    std::map<std::string, std::vector<std::shared_ptr<const AssetSource>>, std::less<>> _sources;
};

}  // namespace engine
