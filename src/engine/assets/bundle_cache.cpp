/*
 * Derives a bundle's place on disk from its address and version alone and keeps no record in
 * memory, so a version counts as cached exactly when its file exists.
 */
#include "engine/assets/bundle_cache.h"

#include <fmt/format.h>

#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/net/digest.h"
#include "engine/net/url.h"
#include "engine/scene/runtime.h"

namespace engine {

// The cast keeps a negative number to eight digits: -1 becomes 24 zeros and "ffffffff", with no
// minus sign.
BundleVersion::BundleVersion(int number) : _text(fmt::format("{:032x}", static_cast<uint32_t>(number))) {}

BundleVersion BundleVersion::FromHash(std::string digits) {
    BundleVersion version(0);
    version._text = std::move(digits);
    return version;
}

namespace BundleCache {

std::filesystem::path TemporaryCachePath() {
    return Runtime::Current().Options().folders.cache / "temporary";
}

std::filesystem::path Path() {
    return TemporaryCachePath().parent_path() / "files/LudraCache/Shared";
}

std::string FolderName(std::string_view address, const BundleVersion& version) {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole address is the
    // name.
    const std::string name = UrlUnescape(address.substr(address.rfind('/') + 1));
    return ToHex(Sha1(ToAscii(name + version.Text())));
}

std::filesystem::path File(std::string_view address, const BundleVersion& version) {
    return Path() / FolderName(address, version) / "bundle";
}

bool IsVersionCached(std::string_view address, const BundleVersion& version) {
    return FileExists(File(address, version));
}

bool Clear() {
    std::error_code error;
    // A folder that does not exist is no error here, so clearing twice gives true both times.
    std::filesystem::remove_all(Path(), error);
    return !error;
}

}  // namespace BundleCache
}  // namespace engine
