/*
 * Merges all mounted sources into one sorted map from path to the sources that have it. Mounting
 * appends to the lists and reading takes the last entry, so a later source hides an earlier one
 * until it is unmounted. The sorted keys let a folder be listed as one contiguous range, on which
 * `List` and `Find` both rest. The functions in `ContentFiles` pass their calls on to the index
 * held by the current `RuntimeState`.
 */
#include "engine/assets/content_index.h"

#include <algorithm>
#include <ranges>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

// Lists the regular files below one folder by their path from it, and joins that path to the
// folder again to read them.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::vector<std::string> Paths() const override {
        std::vector<std::string> paths;
        // Joining an empty name adds the closing slash if it is missing: "/a/content" gives
        // "/a/content/", 11 characters, so "/a/content/scenes/x.json" is listed as
        // "scenes/x.json".
        const size_t prefixLength = (_folder / "").native().size();
        // With an error code a missing folder gives an end iterator instead of an exception, and
        // the list stays empty.
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder, missing)) {
            // Names that start with a dot are editors' and the build's own files.
            if (entry.is_regular_file() && !entry.path().filename().native().starts_with('.')) {
                paths.push_back(entry.path().native().substr(prefixLength));
            }
        }
        return paths;
    }

    std::string Read(const std::string& path) const override { return ReadFile(_folder / path); }
    std::shared_ptr<const std::string_view> Map(const std::string& path) const override {
        return MapFile(_folder / path);
    }
    std::string DiskPath(const std::string& path) const override { return (_folder / path).native(); }

private:
    std::filesystem::path _folder;
};

/// The entries of a map by path that lie below a folder.
template <class Map>
auto Below(const Map& map, std::string_view folder) {
    // In ASCII '0' follows '/', so the range from "scenes/" up to "scenes0" holds exactly the
    // paths that start with "scenes/". Both "scenes.json", which sorts before it, and
    // "scenes2/a.json", which sorts after it, stay out.
    constexpr char AfterSlash = '/' + 1;
    // "scenes" and "scenes/" mean the same folder; an empty name or a lone "/" means the whole
    // map.
    const std::string name(folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder);
    return name.empty() ? std::ranges::subrange(map.begin(), map.end())
                        : std::ranges::subrange(map.lower_bound(name + '/'), map.lower_bound(name + AfterSlash));
}

}  // namespace

// The fallback for a source that cannot map: the whole file is read into memory and held there by
// the result.
std::shared_ptr<const std::string_view> AssetSource::Map(const std::string& path) const {
    return HoldBytes(Read(path));
}

ContentIndex::ContentIndex(const std::vector<std::filesystem::path>& folders) {
    // Mounted from last to first, so the first folder given is mounted last and wins over the
    // others.
    for (const std::filesystem::path& folder : folders | std::views::reverse) {
        Mount(std::make_shared<FolderSource>(folder));
    }
}

void ContentIndex::Mount(std::shared_ptr<const AssetSource> source) {
    for (std::string& path : source->Paths()) {
        _sources[std::move(path)].push_back(source);
    }
}

void ContentIndex::Unmount(const AssetSource& source) {
    for (auto& [path, sources] : _sources) {
        // Compared by address, so the caller must pass the very object that was mounted.
        std::erase_if(sources, [&](const auto& held) { return held.get() == &source; });
    }
    // A path must not stay with an empty list: `Exists` looks only for the key, and the readers
    // call `back()`, which needs at least one source.
    std::erase_if(_sources, [](const auto& entry) { return entry.second.empty(); });
}

bool ContentIndex::Lasts(std::string_view path) const {
    const auto found = _sources.find(path);
    // True even while a bundle mounted later hides the lasting source, so the bytes read now may
    // differ from those read after it is gone.
    return found != _sources.end() &&
           std::ranges::any_of(found->second, [](const auto& source) { return !source->MayGo(); });
}

std::string ContentIndex::Read(std::string_view path) const {
    const auto found = _sources.find(path);
    if (found == _sources.end()) {
        throw Error("There is no content file {}", path);
    }
    // The key is passed on, not the caller's text, so a source is asked only for paths that it
    // listed itself.
    return found->second.back()->Read(found->first);
}

std::shared_ptr<const std::string_view> ContentIndex::Map(std::string_view path) const {
    const auto found = _sources.find(path);
    if (found == _sources.end()) {
        throw Error("There is no content file {}", path);
    }
    return found->second.back()->Map(found->first);
}

std::string ContentIndex::DiskPath(std::string_view path) const {
    const auto found = _sources.find(path);
    if (found == _sources.end()) {
        throw Error("There is no content file {}", path);
    }
    return found->second.back()->DiskPath(found->first);
}

std::vector<std::string> ContentIndex::List(std::string_view folder) const {
    // The view refers to the map, so the paths are copied out before returning and outlive later
    // mounts.
    const auto paths = std::views::keys(Below(_sources, folder));
    return {paths.begin(), paths.end()};
}

// A file directly in the folder is taken at once, even if an earlier extension already matched one
// deeper down. Deeper files must be unique across all the extensions tried, or the name is
// ambiguous.
std::string ContentIndex::Find(std::string_view folder, std::string_view name,
                               std::span<const std::string> extensions) const {
    std::string found;
    for (const std::string& extension : extensions) {
        // The leading slash makes the name match whole pieces: "rock" finds "props/rock.json" but
        // not "props/bedrock.json". A name such as "caves/entry" can therefore pick out one of
        // several files called "entry".
        const std::string ending = fmt::format("/{}{}", name, extension);
        if (std::string exact = std::string(folder) + ending; Exists(exact)) {
            return exact;
        }
        for (const auto& [path, sources] : Below(_sources, folder)) {
            if (path.ends_with(ending)) {
                if (!found.empty()) {
                    throw Error("\"{}\" could be {} or {}", name, found, path);
                }
                found = path;
            }
        }
    }
    return found;
}

std::string ContentIndex::FindScene(std::string_view name) const {
    const std::string extensions[] = {".json"};
    return Find("scenes", name, extensions);
}

namespace ContentFiles {

bool Exists(std::string_view path) {
    return RuntimeState::Get().files.Exists(path);
}

bool Lasts(std::string_view path) {
    return RuntimeState::Get().files.Lasts(path);
}

std::string Read(std::string_view path) {
    return RuntimeState::Get().files.Read(path);
}

std::shared_ptr<const std::string_view> Map(std::string_view path) {
    return RuntimeState::Get().files.Map(path);
}

std::string DiskPath(std::string_view path) {
    return RuntimeState::Get().files.DiskPath(path);
}

std::vector<std::string> List(std::string_view folder) {
    return RuntimeState::Get().files.List(folder);
}

void Mount(std::shared_ptr<const AssetSource> source) {
    RuntimeState::Get().files.Mount(std::move(source));
}

void Unmount(const AssetSource& source) {
    RuntimeState::Get().files.Unmount(source);
}

}  // namespace ContentFiles
}  // namespace engine
