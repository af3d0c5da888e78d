/*
 * Reads and writes bundles: zip archives with an index entry that holds the bundle's name. Both
 * constructors end in `ReadDirectory`, which checks the names and recorded sizes of all entries
 * before unpacking anything, and then reads the name from the index. `Read` sends an entry to
 * `Unpack` if it is plainly stored or deflated, and otherwise to `ReadThroughArchive`. Both give
 * none for damaged contents, which `Read` turns into an `Error`. `PackBundle` goes the other way
 * and returns the finished archive as bytes.
 */
#include "engine/assets/bundle_archive.h"

#include <algorithm>

#include <libdeflate.h>
#include <zip.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/net/digest.h"

namespace engine {
namespace {

// A DOS date has the day in the lowest five bits, the month above it and the years since 1980 on
// top, so this is 33.
constexpr uint16_t FirstDosDate = (1 << 5) | 1;  // 1 January 1980
/// zlib's default: the city's model takes 13% fewer instructions to inflate than at its fastest, and the bundles are
/// some 14% smaller, for a tenth of a second more to pack it.
constexpr uint32_t Compression = 6;

// Accepts "a/b.png" and "a..b", and refuses "", "/a", "../a" and "a/../b": only a whole piece
// equal to ".." counts. Backslashes are refused because some systems take them for separators.
bool StaysInside(std::string_view name) {
    const std::filesystem::path path(name);
    return !name.empty() && path.is_relative() && name.find('\\') == name.npos &&
           std::ranges::none_of(path, [](const auto& piece) { return piece == ".."; });
}

void AddEntry(zip* archive, const std::string& path, const std::string& bytes) {
    // The source only points to the bytes, which the library reads when the archive is closed:
    // they must stay in place until then.
    zip_source* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const int64_t added = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        // Only a successful add hands the source over to the archive.
        zip_source_free(source);
        throw Error("{} cannot be packed: {}", path, zip_strerror(archive));
    }
    const auto index = static_cast<uint64_t>(added);
    // PNG data is already deflated, so packing it again would cost time for next to nothing.
    zip_set_file_compression(archive, index, path.ends_with(".png") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, Compression);
    // A fixed date keeps the clock out of the bundle's bytes, and so out of its checksum.
    zip_file_set_dostime(archive, index, 0, FirstDosDate, 0);
}

std::string BytesOf(zip_source* source) {
    zip_stat_t facts;
    zip_source_stat(source, &facts);
    std::string bytes(facts.size, '\0');
    zip_source_open(source);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}  // namespace

void BundleArchive::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

BundleArchive::BundleArchive(const std::filesystem::path& file)
    : _label(file.string()), _archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr)) {
    // Whether it is damaged, or could not be read at all.
    if (!_archive) {
        if (const std::optional<std::string> unreadable = WhyUnreadable(file)) {
            throw Error(*unreadable);
        }
    }
    // Without an archive this throws, which covers a file that can be read but is not a zip.
    ReadDirectory();
}

// The archive reads from `_bytes` without copying it. Holding the string by pointer keeps its
// characters at the same address when the `BundleArchive` is moved, which a short string held
// directly would not.
BundleArchive::BundleArchive(std::string bytes, std::string label)
    : _label(std::move(label)), _bytes(std::make_unique<std::string>(std::move(bytes))) {
    zip_source* source = zip_source_buffer_create(_bytes->data(), _bytes->size(), 0, nullptr);
    _archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    if (!_archive) {
        // Opening takes over the source only when it succeeds.
        zip_source_free(source);
    }
    ReadDirectory();
}

void BundleArchive::ReadDirectory() {
    const int64_t count = _archive ? zip_get_num_entries(_archive.get(), 0) : 0;
    // No entries at all is an error too, since even an empty bundle has its index.
    if (count <= 0 || count > MaxEntries) {
        throw Error("{} is not a bundle, or is cut short", _label);
    }
    uint64_t total = 0;
    for (uint64_t index = 0; index < static_cast<uint64_t>(count); ++index) {
        zip_stat_t facts;
        if (zip_stat_index(_archive.get(), index, 0, &facts) != 0 || !StaysInside(facts.name)) {
            throw Error("The bundle {} holds a file with an illegal name", _label);
        }
        total += facts.size;
        // An entry too large is refused by its own size, so the total cannot slip under its limit
        // by wrapping round.
        if (facts.size > MaxEntryBytes || total > MaxTotalBytes) {
            throw Error("The bundle {} is too large", _label);
        }
        const Entry entry{.index = index,
                          .size = facts.size,
                          .packedSize = facts.comp_size,
                          .method = facts.comp_method,
                          .encrypted = facts.encryption_method != ZIP_EM_NONE,
                          .crc = facts.crc};
        // Of two entries with the same name the first counts, and the path is listed once. The
        // index can be read but is not listed, as it is not content.
        if (_entries.emplace(facts.name, entry).second && facts.name != IndexEntry) {
            _files.emplace_back(facts.name);
        }
    }
    // Needs `_entries` filled. It stays outside the `try` because the errors of `Read` already
    // name the bundle.
    const std::string index = Read(IndexEntry);
    try {
        _name = Json::Parse(index)["name"].AsString();
    } catch (const Error& error) {
        throw Error("The bundle {} has a damaged index: {}", _label, error.what());
    }
}

std::string BundleArchive::Read(std::string_view path) const {
    const auto found = _entries.find(path);
    if (found == _entries.end()) {
        throw Error("The bundle {} lacks {}", _label, path);
    }
    const Entry& entry = found->second;
    const bool packedHere = !entry.encrypted && (entry.method == ZIP_CM_STORE || entry.method == ZIP_CM_DEFLATE);
    std::optional<std::string> bytes = packedHere ? Unpack(entry) : ReadThroughArchive(entry);
    if (!bytes) {
        throw Error("{} is damaged in the bundle {}", path, _label);
    }
    return std::move(*bytes);
}

std::optional<std::string> BundleArchive::Unpack(const Entry& entry) const {
    // The packed bytes are read as they are and inflated here, which takes about two thirds of the time that the
    // archive library takes to inflate them and check them as it goes (the city's model, 11.6 MB: 30 ms → 19 ms).
    // The directory's packed size is bounded like the size itself: no entry that the sizes allow takes more.
    if (entry.packedSize > MaxEntryBytes) {
        return std::nullopt;
    }
    const std::unique_ptr<zip_file, decltype(&zip_fclose)> file(
        zip_fopen_index(_archive.get(), entry.index, ZIP_FL_COMPRESSED), zip_fclose);
    std::string packed(entry.packedSize, '\0');
    // A failed read gives -1 and a short one a smaller count, so both differ from the size asked
    // for.
    if (!file || zip_fread(file.get(), packed.data(), packed.size()) != static_cast<int64_t>(packed.size())) {
        return std::nullopt;
    }
    std::string bytes;
    if (entry.method == ZIP_CM_STORE) {
        bytes = std::move(packed);
    } else {
        bytes.assign(entry.size, '\0');
        const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
            libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
        // Without a place for the size it gives, it succeeds only when the bytes fill exactly the recorded size.
        if (!inflater || libdeflate_deflate_decompress(inflater.get(), packed.data(), packed.size(), bytes.data(),
                                                       bytes.size(), nullptr) != LIBDEFLATE_SUCCESS) {
            return std::nullopt;
        }
    }
    // Reading the packed bytes bypasses the library's own check, so the checksum is compared here.
    // The size matters for a stored entry, whose two recorded sizes may disagree: 8 bytes packed
    // for a size of 10 fails.
    if (bytes.size() != entry.size || Crc32(bytes) != entry.crc) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> BundleArchive::ReadThroughArchive(const Entry& entry) const {
    const std::unique_ptr<zip_file, decltype(&zip_fclose)> file(zip_fopen_index(_archive.get(), entry.index, 0),
                                                                zip_fclose);
    std::string bytes(entry.size, '\0');
    char beyond = 0;
    // The archive library compares the checksum only on reading past the end.
    if (!file || zip_fread(file.get(), bytes.data(), entry.size) != static_cast<int64_t>(entry.size) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        return std::nullopt;
    }
    return bytes;
}

// Unpacks each file only for the checks in `Read`, and throws at the first damaged one. The index
// was read on opening.
void BundleArchive::Verify() const {
    for (const std::string& path : _files) {
        Read(path);
    }
}

std::string BundledAssetName(std::string_view path) {
    // Only the last ending goes: "templates/core/App.json" gives "App", and "a.b.json" gives
    // "a.b".
    return std::filesystem::path(path).stem().string();
}

bool IsBundledScene(std::string_view path) {
    return path.starts_with("scenes/");
}

void CheckBundleCrc(std::string_view bytes, uint32_t crc, const std::string& label) {
    // A `crc` of 0 asks for no check, and the bytes are then not gone through.
    if (crc != 0 && crc != Crc32(bytes)) {
        throw Error("The bundle {} has the wrong checksum", label);
    }
}

std::string PackBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    const std::unique_ptr<zip_source, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    // Without this second reference the finished bytes would be freed with the archive, before
    // `BytesOf` reads them.
    zip_source_keep(memory.get());  // closing the archive releases it too
    std::unique_ptr<zip, decltype(&zip_discard)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                         zip_discard);
    const std::string index = Json(Json::Object{{"name", name}}).Dump();
    AddEntry(archive.get(), std::string(BundleArchive::IndexEntry), index);
    for (const auto& [path, bytes] : files) {
        AddEntry(archive.get(), path, bytes);
    }
    // This is where the entries are compressed and written. If it fails, the archive stays open,
    // so its error can still be read and `zip_discard` frees it.
    if (zip_close(archive.get()) != 0) {
        throw Error("The bundle {} cannot be packed: {}", name, zip_strerror(archive.get()));
    }
    std::ignore = archive.release();  // closing has freed it
    return BytesOf(memory.get());
}

}  // namespace engine
