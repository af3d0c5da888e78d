/*
 * Turns a folder of JSON declarations into bundles whose file patterns are resolved against the
 * content found on disk. The entries of all the declaration files are gathered first and their
 * names checked together, since a bundle may depend on one that is declared later or in another
 * file. Only then is each entry read and its patterns matched. A mistake is raised through the
 * JSON value that holds it and ends the reading.
 */
#include "packer/declarations.h"

#include <set>

#include <fnmatch.h>

#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/regex.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using engine::JsonReader;

void AddMatches(const JsonReader& pattern, const Files& content, Files& files) {
    const std::string& text = pattern.String();
    const std::string fixedStart = text.substr(0, text.find_first_of("*?["));
    bool matched = false;
    for (auto file = content.lower_bound(fixedStart); file != content.end() && file->first.starts_with(fixedStart);
         ++file) {
        if (fnmatch(text.c_str(), file->first.c_str(), 0) == 0) {
            // A file that an earlier pattern already added is kept once, and still counts as a
            // match for this one.
            files.insert(*file);
            matched = true;
        }
    }
    if (!matched) {
        pattern.Fail("no file matches " + text);
    }
}

std::set<std::string> CheckedNames(const std::vector<JsonReader>& entries) {
    // The name becomes a file name in the output folder, so slashes and a leading dot or dash are
    // refused: "ui-1.2" passes, "a/b" does not.
    const engine::Regex legalName("^[A-Za-z0-9_][A-Za-z0-9_.-]*$");
    std::set<std::string> names;
    for (const JsonReader& entry : entries) {
        const JsonReader name = entry["name"];
        // The manifest is written beside the bundles, so its name is taken.
        if (!legalName.IsMatch(name.String()) || name.String() == ManifestName) {
            name.Fail("this is not a legal bundle name");
        }
        if (!names.insert(name.String()).second) {
            name.Fail("another bundle has this name");
        }
    }
    return names;
}

Declaration ReadDeclaration(const JsonReader& entry, const Files& content, const std::set<std::string>& names) {
    entry.AllowOnly({"name", "files", "preload", "dependencies"});
    Declaration bundle{.name = entry["name"].String()};
    for (const JsonReader& pattern : entry["files"].Elements()) {
        AddMatches(pattern, content, bundle.files);
    }
    if (const auto preload = entry.Find("preload")) {
        bundle.preload = preload->Bool();
    }
    if (const auto dependencies = entry.Find("dependencies")) {
        for (const JsonReader& dependency : dependencies->Elements()) {
            if (!names.contains(dependency.String())) {
                dependency.Fail("no bundle is named " + dependency.String());
            }
            bundle.dependencies.push_back(dependency.String());
        }
    }
    return bundle;
}

}  // namespace

Files ListFiles(const std::vector<fs::path>& folders) {
    Files files;
    for (const fs::path& folder : folders) {
        // With an error code given, a folder that cannot be opened yields no entries instead of
        // throwing, so a missing folder counts as empty.
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, absent)) {
            if (entry.is_regular_file()) {
                files.emplace(entry.path().lexically_relative(folder).generic_string(), entry.path());
            }
        }
    }
    return files;
}

std::vector<Declaration> ReadDeclarations(const fs::path& folder, const Files& content) {
    std::vector<JsonReader> entries;
    for (const auto& [path, file] : ListFiles({folder})) {
        if (path.ends_with(".json")) {
            const std::vector<JsonReader> listed = JsonReader::Parse(engine::ReadFile(file), file.string()).Elements();
            entries.insert(entries.end(), listed.begin(), listed.end());
        }
    }
    const std::set<std::string> names = CheckedNames(entries);
    std::vector<Declaration> bundles;
    for (const JsonReader& entry : entries) {
        bundles.push_back(ReadDeclaration(entry, content, names));
    }
    return bundles;
}

}  // namespace packer
