/*
 * Reads a group's recipes and writes its output, keeping track of what it made. Each write records
 * a hash under its path, and Finish compares those paths with the manifest of the previous run to
 * delete what is no longer made. Finish must therefore come after the last write, or files still
 * wanted would be removed.
 */
#include "art/driver/job.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace art {

namespace fs = std::filesystem;

namespace {

/// FNV-1a, which unlike `std::hash` is the same everywhere.
uint64_t Hash(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325;
    for (const char byte : bytes) {
        // The cast matters: where char is signed, bytes above 0x7F would otherwise extend their
        // sign and change the hash.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    }
    return hash;
}

bool StaysInside(const fs::path& path) {
    // Compares whole components, so "a/../b" is refused but "a..b" is allowed.
    return !path.empty() && path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

/// An unchanged file keeps its time, so that the build does not redo what depends on it.
void WriteIfChanged(const fs::path& path, std::string_view bytes) {
    if (engine::FileExists(path) && engine::ReadFile(path) == bytes) {
        return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a failure that shows only then.
    file.close();
    if (!file) {
        throw engine::Error("cannot write {}", path.string());
    }
}

std::vector<std::string> PathsInManifest(const fs::path& manifest) {
    std::vector<std::string> paths;
    std::istringstream lines(engine::FileExists(manifest) ? engine::ReadFile(manifest) : "");
    std::string hash;
    std::string path;
    // The path is the rest of the line, so one with spaces survives. A missing manifest gives an
    // empty list.
    while (lines >> hash >> std::ws && std::getline(lines, path)) {
        paths.push_back(path);
    }
    return paths;
}

engine::JsonReader ReadJson(const fs::path& path) {
    return engine::JsonReader::Parse(engine::ReadFile(path), path.string());
}

}  // namespace

Job::Job(std::string group, Settings settings) : _group(std::move(group)), _settings(std::move(settings)) {}

engine::JsonReader Job::ReadRecipe(std::string_view name) const {
    return ReadJson(_settings.recipes / _group / fmt::format("{}.json", name));
}

std::vector<Recipe> Job::ReadRecipes(std::string_view folder) const {
    const fs::path path = _settings.recipes / _group / folder;
    if (!fs::is_directory(path)) {
        throw engine::Error("{}: no such folder of recipes", path.string());
    }
    std::vector<Recipe> recipes;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (entry.path().extension() == ".json") {
            recipes.push_back({entry.path().stem().string(), ReadJson(entry.path())});
        }
    }
    // Directories are listed in no particular order, and the output should not depend on it.
    std::ranges::sort(recipes, {}, &Recipe::name);
    return recipes;
}

int32_t Job::Seed(std::string_view thing) const {
    const uint64_t hash = Hash(fmt::format("{}/{}/{}", _settings.seed, _group, thing));
    // Folds the upper half into the lower and clears the top bit, so the seed is never negative.
    // It depends only on the settings' seed, the group and the thing, so adding one thing leaves
    // the seeds of others alone.
    return static_cast<int32_t>((hash ^ (hash >> 32)) & 0x7FFFFFFF);
}

void Job::Write(std::string_view path, std::string_view bytes) {
    if (!StaysInside(path)) {
        throw engine::Error("{}: \"{}\" is not inside the output folder", _group, path);
    }
    // Recorded before writing, so a second file of the same path fails without overwriting the
    // first.
    if (!_hashes.emplace(path, Hash(bytes)).second) {
        throw engine::Error("{}: \"{}\" is made twice", _group, path);
    }
    WriteIfChanged(_settings.output / path, bytes);
}

void Job::WriteJson(std::string_view path, const engine::Json& json) {
    Write(path, json.Dump(1) + "\n");
}

void Job::Finish() {
    const fs::path manifest = _settings.output / "manifests" / (_group + ".txt");
    for (const std::string& path : PathsInManifest(manifest)) {
        // The manifest is text on disk, so its paths are checked again before anything is deleted.
        if (!_hashes.contains(path) && StaysInside(path)) {
            engine::RemoveFile(_settings.output / path);
        }
    }
    std::string lines;
    for (const auto& [path, hash] : _hashes) {
        lines += fmt::format("{:016x} {}\n", hash, path);
    }
    // Written last: if a removal throws, the old manifest still lists the leftovers for the next
    // run.
    WriteIfChanged(manifest, lines);
}

}  // namespace art
