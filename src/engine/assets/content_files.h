#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Somewhere that content files come from: a folder, or a loaded bundle. Paths are from the content root.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// All its files. Asked once, when it is mounted.
    virtual std::vector<std::string> Paths() const = 0;
    /// Throws `Error` if the file cannot be read.
    virtual std::string Read(const std::string& path) const = 0;
    /// Whether it may be unmounted while the game runs, as a bundle may.
    virtual bool MayGo() const { return false; }
    /// As `Read`, but a source that can map the file from the disk does, so that only what is used takes memory.
    virtual std::shared_ptr<const std::string_view> Map(const std::string& path) const;
    /// Where the file lies on the disk as a file of its own, or empty, as for one in a bundle.
    virtual std::string DiskPath(const std::string& /*path*/) const { return {}; }
};

/// The content files of the running game, as one tree. Only files that a source lists can be read, so no path leads
/// outside it. Where several sources have a path, the latest mounted wins, and the built-in folders come last.
namespace ContentFiles {

bool Exists(std::string_view path);
/// Whether a source that stays mounted has the file, so that it can still be read once every bundle is unloaded.
bool Lasts(std::string_view path);
/// Throws `Error` if there is no such file.
std::string Read(std::string_view path);
/// See `AssetSource::Map`: for what is kept whole and used in small parts, such as fonts.
std::shared_ptr<const std::string_view> Map(std::string_view path);
/// See `AssetSource::DiskPath`: for what reads small parts of a large file here and there, such as fonts, which
/// would take more memory mapped. Throws `Error` if there is no such file.
std::string DiskPath(std::string_view path);
/// The paths of all files below a folder, at any depth, in order.
std::vector<std::string> List(std::string_view folder);

void Mount(std::shared_ptr<const AssetSource> source);
/// Assets already loaded from it stay.
void Unmount(const AssetSource& source);

}  // namespace ContentFiles
}  // namespace engine
