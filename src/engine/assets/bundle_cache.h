#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Which edition of a bundle is meant: a version number or a content hash.
class BundleVersion {
public:
    BundleVersion(int number);  // NOLINT(google-explicit-constructor): a number is the usual way to say it
    static BundleVersion FromHash(std::string digits);

    /// 32 hexadecimal digits; for a number, 24 zeros and then the number.
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

/// The game's private cache of downloaded bundles: one folder to a name and version. Where a function takes an
/// address, only its last piece counts, so a bare name will do. Folder names are digests, so no name leaves the cache.
namespace BundleCache {

/// For scratch files: a folder directly inside the game's cache folder.
std::filesystem::path TemporaryCachePath();
/// "files/LudraCache/Shared" beside `TemporaryCachePath`. It may not exist yet.
std::filesystem::path Path();

/// The SHA-1, in hexadecimal, of the name followed by the version's text.
std::string FolderName(std::string_view address, const BundleVersion& version);
/// Where that version is kept, or would be.
std::filesystem::path File(std::string_view address, const BundleVersion& version);
bool IsVersionCached(std::string_view address, const BundleVersion& version);

/// Deletes every cached bundle. False if something could not be deleted.
bool Clear();

}  // namespace BundleCache
}  // namespace engine
