#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json_reader.h"

namespace art {

/// A recipe file, named without its folder and extension. Whatever is wrong with it throws an `engine::Error` that
/// gives the file and the place.
struct Recipe {
    std::string name;
    engine::JsonReader json;
};

/// One run of one group: where it reads its recipes, takes its seeds and puts its files.
class Job {
public:
    struct Settings {
        std::filesystem::path recipes = "assets/recipes";
        std::filesystem::path output;
        uint32_t seed = 1;
    };

    Job(std::string group, Settings settings);

    /// The group's recipe `<name>.json`, which must exist.
    engine::JsonReader ReadRecipe(std::string_view name) const;
    /// All recipes directly in the group's folder, or in a folder below it, in the order of their names.
    std::vector<Recipe> ReadRecipes(std::string_view folder = {}) const;

    /// A job with the same settings for another group, by which to read that group's recipes.
    Job Sibling(std::string group) const { return {std::move(group), _settings}; }

    /// A seed of its own for each thing made, so that adding one thing changes no other. Never negative.
    int32_t Seed(std::string_view thing) const;

    /// Writes a file such as "models/cars/van.glb". Writing one twice, or outside the output folder, is an error.
    void Write(std::string_view path, std::string_view bytes);
    void WriteJson(std::string_view path, const engine::Json& json);

    /// Where the files go, and where those of the groups that this one needs already are.
    const std::filesystem::path& OutputFolder() const { return _settings.output; }

    /// Removes what the last run wrote and this one did not, and lists the rest in `manifests/<group>.txt`.
    void Finish();

private:
    std::string _group;
    Settings _settings;
    std::map<std::string, uint64_t> _hashes;  // of the files written, by path
};

}  // namespace art
