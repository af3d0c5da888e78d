/*
 * Manages the folders of downloaded bundles on disk, which are named by bundle and version.
 * Deletion goes through one helper that scans the cache folder and removes what a test picks:
 * folders that the manifest does not list, or those with given codes. Uncaching a group first
 * drops its bundles from memory, then from disk.
 */
#include <set>

#include "engine/assets/bundle_cache.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"

namespace quorrel {
namespace {

/// Deletes the cache's folders whose code passes the test.
void DeleteFolders(const std::function<bool(const std::string& code)>& isUnwanted) {
    std::error_code error;
    if (!std::filesystem::exists(Bundles::CachePath(), error)) {
        return;
    }
    // Paths are collected first, because it is unspecified whether a running directory_iterator
    // notices deletions. If the scan throws, nothing is deleted.
    std::vector<std::filesystem::path> unwanted;
    try {
        for (const auto& entry : std::filesystem::directory_iterator(Bundles::CachePath())) {
            if (entry.is_directory() && isUnwanted(entry.path().filename())) {
                unwanted.push_back(entry.path());
            }
        }
    } catch (const std::filesystem::filesystem_error& failure) {
        engine::Log::Error("GetDirectories exception: {}", failure.what());
        return;
    }
    for (const std::filesystem::path& folder : unwanted) {
        // A failure is logged and the loop goes on, so one stubborn folder does not keep the
        // others.
        if (std::filesystem::remove_all(folder, error); error) {
            engine::Log::Error("Delete exception: {}: {}", folder.string(), error.message());
        }
    }
}

}  // namespace

std::filesystem::path Bundles::CachePath() {
    return engine::BundleCache::Path();
}

std::string Bundles::BundleCode(const Bundle& bundle) {
    return engine::BundleCache::FolderName(bundle.name, bundle.version);
}

void Bundles::DeleteOldBundles(const Manifest& manifest) {
    std::set<std::string> current;
    for (const Bundle& bundle : manifest.Entries()) {
        current.insert(BundleCode(bundle));
    }
    // When a bundle goes from version 3 to 4, only the code for 4 is in the set, so the folder for
    // 3 is deleted. A manifest with no entries clears every folder.
    DeleteFolders([&](const std::string& code) { return !current.contains(code); });
}

void Bundles::DeleteBundlesByCode(const std::vector<std::string>& codes) {
    DeleteFolders([&](const std::string& code) { return std::ranges::find(codes, code) != codes.end(); });
}

bool Bundles::HasDownloadedBundle(std::string_view name) const {
    const Bundle* bundle = GetBundle(name);
    if (!bundle) {
        return false;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(CachePath(), ignored)) {
        // Only a warning: that is how every first run without Wi-Fi begins.
        engine::Log::Warning("Directory not found:{}", CachePath().string());
        return false;
    }
    // Tests only that the folder of the manifest's version exists; an older version's folder does
    // not count.
    return std::filesystem::is_directory(CachePath() / BundleCode(*bundle), ignored);
}

void Bundles::UncacheBundles(const BundleGroup& group) {
    // Without a cache folder the group is not unloaded from memory either.
    if (std::error_code ignored; !_manifest || !std::filesystem::exists(CachePath(), ignored)) {
        return;
    }
    std::vector<std::string> codes;
    for (const Bundle* bundle : group) {
        codes.push_back(BundleCode(*bundle));
        (*this)[*bundle].Unload();
        std::erase(_loadedList, &(*this)[*bundle]);
    }
    // One call for the whole group, so the cache folder is scanned once and not for each bundle.
    DeleteBundlesByCode(codes);
}

void Bundles::DeleteUnusedBundles() {
    // The manifest may be there before the game is loaded.
    if (App::IsValid() && App::User()) {
        UncacheUnusedRegions();
        UncacheUnusedEvents();
        UncacheUnusedTournaments();
        UncacheUnusedWeapons();
    }
}

}  // namespace quorrel
