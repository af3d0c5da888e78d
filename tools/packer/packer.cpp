/*
 * Packs the bundles whose inputs have changed and describes all of them in a manifest. Each
 * bundle's fingerprint is compared with the stamp from the last run: a current stamp is reused,
 * and otherwise the bundle is packed again and gives a new one. Stamps also carry the checksum and
 * size that the manifest needs, so an unchanged bundle is not read. They are saved last, so a run
 * that fails before that packs the same bundles again next time.
 */
#include "packer/packer.h"

#include <algorithm>
#include <limits>

#include "engine/assets/bundle_archive.h"
#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/net/digest.h"
#include "packer/declarations.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using engine::Json;

/// Changes whenever one of the bundle's files does, or the way in which bundles are packed.
std::string Fingerprint(const Declaration& bundle) {
    std::string facts = fmt::format("layout {}\n", engine::PackedLayout);
    for (const auto& [path, file] : bundle.files) {
        facts +=
            fmt::format("{} {} {}\n", path, fs::file_size(file), fs::last_write_time(file).time_since_epoch().count());
    }
    return engine::ToHex(engine::Sha1(facts));
}

Json ReadStamps(const fs::path& file) {
    try {
        return Json::Parse(engine::ReadFile(file));
    } catch (const engine::Error&) {
        return nullptr;  // everything is packed again
    }
}

bool IsCurrent(const Json& stamp, const std::string& fingerprint, const fs::path& file) {
    // The order matters: asking for the size of a missing file throws, so its existence is tested
    // first. Comparing sizes catches an output that was cut short.
    return stamp["inputs"] == Json(fingerprint) && engine::FileExists(file) &&
           stamp["size"] == Json(fs::file_size(file));
}

/// Gives the new stamp.
Json WriteBundle(const Declaration& bundle, const std::string& fingerprint, const fs::path& target) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [path, file] : bundle.files) {
        files.emplace_back(path, engine::ReadFile(file, engine::BundleArchive::MaxEntryBytes));
    }
    const std::string bytes = engine::PackBundle(bundle.name, files);
    engine::WriteFileAtomically(target, bytes);
    return Json::Object{{"inputs", fingerprint}, {"crc", engine::Crc32(bytes)}, {"size", bytes.size()}};
}

Json ManifestEntry(const Declaration& bundle, const Json& stamp) {
    // One scene among the files makes the whole bundle a scene bundle.
    const bool isScene =
        std::ranges::any_of(bundle.files, [](const auto& file) { return engine::IsBundledScene(file.first); });
    Json::Array assets;
    for (const auto& [path, file] : bundle.files) {
        const Json name = engine::BundledAssetName(path);
        // A scene bundle lists only its scenes, though its other files are packed all the same.
        // Different paths can share an asset name, which is then listed once.
        if (engine::IsBundledScene(path) == isScene && std::ranges::count(assets, name) == 0) {
            assets.push_back(name);
        }
    }
    // The version follows from the bytes, so that a changed bundle is never taken for one already cached.
    const int64_t version = stamp["crc"].AsInteger() & std::numeric_limits<int32_t>::max();
    return Json::Object{{"Name", bundle.name},
                        {"Crc", stamp["crc"]},
                        {"Version", version},
                        {"Size", stamp["size"]},
                        {"Included", true},
                        {"Preload", bundle.preload},
                        {"IsScene", isScene},
                        {"Assets", std::move(assets)},
                        {"Dependencies", Json::Array(bundle.dependencies.begin(), bundle.dependencies.end())}};
}

// Leaves an unchanged file alone, and with it its modification time.
void WriteIfChanged(const fs::path& file, const Json& document) {
    const std::string text = document.Dump(2) + "\n";
    if (!engine::FileExists(file) || engine::ReadFile(file) != text) {
        engine::WriteFileAtomically(file, text);
    }
}

}  // namespace

int Pack(const Options& options) {
    const Json oldStamps = ReadStamps(options.stamps);
    Json stamps = Json::Object();
    Json entries = Json::Array();
    int packed = 0;
    for (const Declaration& bundle : ReadDeclarations(options.declarations, ListFiles(options.content))) {
        const fs::path target = options.output / bundle.name;
        const std::string fingerprint = Fingerprint(bundle);
        Json stamp = oldStamps[bundle.name];
        if (!IsCurrent(stamp, fingerprint, target)) {
            stamp = WriteBundle(bundle, fingerprint, target);
            ++packed;
        }
        // The entry reads the stamp, so it has to be built before the stamp is moved away on the
        // next step.
        entries.Add(ManifestEntry(bundle, stamp));
        stamps.Set(bundle.name, std::move(stamp));
    }
    // By now the new stamps name every declared bundle, so whatever else is in the output is left
    // over, such as a bundle no longer declared. The listing is complete before the first removal,
    // so deleting does not disturb the walk.
    for (const auto& [name, file] : ListFiles({options.output})) {
        if (name != ManifestName && !stamps.Find(name)) {
            engine::RemoveFile(file);
        }
    }
    WriteIfChanged(options.output / ManifestName, Json::Object{{"Bundles", std::move(entries)}});
    WriteIfChanged(options.stamps, stamps);
    return packed;
}

}  // namespace packer
