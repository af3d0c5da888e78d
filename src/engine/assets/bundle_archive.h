#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

/// A bundle file opened for reading: a zip archive with an index (see docs/formats/bundles.md). Nothing is ever
/// unpacked to disk. What is not a well-formed bundle is an `Error` that names it. One thread at a time.
class BundleArchive {
public:
    static constexpr std::string_view IndexEntry = "bundle.json";
    static constexpr uint64_t MaxEntryBytes = uint64_t{128} << 20;
    static constexpr uint64_t MaxTotalBytes = uint64_t{512} << 20;
    static constexpr int64_t MaxEntries = 20000;

    explicit BundleArchive(const std::filesystem::path& file);
    /// `label` names the bytes in errors.
    BundleArchive(std::string bytes, std::string label);

    /// The name that the index gives the bundle.
    const std::string& Name() const { return _name; }
    /// The paths of the packed files, the index aside, in the order in which they were packed.
    const std::vector<std::string>& Files() const { return _files; }
    bool Has(std::string_view path) const { return _entries.contains(path); }
    /// Throws if the file is absent, or its size or checksum is not the recorded one.
    std::string Read(std::string_view path) const;
    /// Reads every file once, to find damage now and not later.
    void Verify() const;

private:
    struct Entry {
        uint64_t index;
        uint64_t size;
        uint64_t packedSize;
        uint16_t method;
        bool encrypted;
        uint32_t crc;
    };
    struct Closer {
        void operator()(zip* archive) const;
    };

    void ReadDirectory();
    /// Stored or deflated: inflated and checked here. None if the entry is damaged.
    std::optional<std::string> Unpack(const Entry& entry) const;
    /// Any other way of packing, left to the archive library. None if the entry is damaged.
    std::optional<std::string> ReadThroughArchive(const Entry& entry) const;

    std::string _label;
    std::unique_ptr<const std::string> _bytes;
    std::unique_ptr<zip, Closer> _archive;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _files;
    std::string _name;
};

/// The name by which a packed file is asked for: its own, without folder or ending.
std::string BundledAssetName(std::string_view path);
bool IsBundledScene(std::string_view path);

/// Throws unless `crc` is 0, which stands for "any", or the CRC-32 of the bundle's bytes.
void CheckBundleCrc(std::string_view bytes, uint32_t crc, const std::string& label);

/// Writes a bundle of `files` (path and bytes) and gives its bytes. The same input always gives the same bytes, for
/// as long as `PackedLayout` stays the same.
std::string PackBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files);
/// Changes whenever `PackBundle` would write other bytes for the same files.
constexpr int PackedLayout = 2;

}  // namespace engine
