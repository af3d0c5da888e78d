/*
 * Turns a shader's text into programs in two stages. Reading parses the JSON in the opening
 * comment and splices in the included files, without compiling anything. ProgramFor compiles on
 * demand and remembers the result twice: by variant, for a quick answer, and by the text of the
 * variant's macros, in the map that owns the programs.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/render/gpu.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Shader> registered;

constexpr int MaxIncludeDepth = 8;

/// How many times `Shader::ReleaseAllPrograms` has been called.
int releases = 0;

/// Replaces each line `#include "name"` with the text of that shader.
std::string Expand(const std::string& text, const std::string& file, int depth) {
    constexpr std::string_view Directive = "#include \"";
    std::string expanded;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(Directive)) {
            expanded += line + '\n';
            continue;
        }
        const size_t length = line.find('"', Directive.size()) - Directive.size();
        const std::string path = fmt::format("shaders/{}.glsl", line.substr(Directive.size(), length));
        // The file itself is at depth 0, so includes may nest eight deep; a shader that includes
        // itself ends in this error and not in endless recursion.
        if (depth == MaxIncludeDepth || !ContentFiles::Exists(path)) {
            throw Error("{}: cannot include {}", file, path);
        }
        expanded += Expand(ContentFiles::Read(path), path, depth + 1);
    }
    return expanded;
}

}  // namespace

void Shader::Describe(Type<Shader>& type) {
    type.Files("shaders", {".glsl"});
}

bool Shader::HasTag(std::string_view tag) const {
    return std::ranges::find(_tags, tag) != _tags.end();
}

gl::Program* Shader::ProgramFor(const ShaderVariant& variant) {
    // ReleaseAllPrograms only counts up; each shader notices here, at its next request. Both maps
    // must be emptied together, as `_variants` points into `_programs`, and pointers handed out
    // earlier die with them.
    if (_context != Gpu::ContextId() || _release != releases) {
        _context = Gpu::ContextId();
        _release = releases;
        _variants.clear();
        _programs.clear();
    }
    if (const auto known = _variants.find(variant); known != _variants.end()) {
        return known->second;
    }
    const std::string defines = DefinesOf(variant);
    const auto [entry, isNew] = _programs.try_emplace(defines);
    std::unique_ptr<gl::Program>& program = entry->second;
    if (isNew) {
        // If compiling throws, the entry stays null and is remembered like any other, so the same
        // macros are not tried again until the next release.
        Log::Guard([&] { program = std::make_unique<gl::Program>(Name(), defines, _source); });
    }
    return _variants[variant] = program.get();
}

void Shader::ReleaseAllPrograms() {
    ++releases;
}

void Shader::Read(const AssetFile& file) {
    constexpr std::string_view Opening = "/*";
    const std::string_view text = file.bytes;
    if (text.starts_with(Opening)) {
        const size_t length = text.find("*/") - Opening.size();
        ReadDeclaration(JsonReader::Parse(text.substr(Opening.size(), length), file.path));
    }
    _source = Expand(file.bytes, file.path, 0);
}

void Shader::ReadDeclaration(const JsonReader& json) {
    _defaults = MaterialProperties::Read(json);
    _options = RenderOptions::Read(json, {"tags", "passes", "behindWalls"});
    // A key that is absent leaves its member as it was.
    if (const auto tags = json.Find("tags")) {
        _tags = ReadAs<std::vector<std::string>>(*tags);
    }
    if (const auto passes = json.Find("passes")) {
        _passCount = passes->Int();
    }
    if (const auto behindWalls = json.Find("behindWalls")) {
        _drawsBehindWalls = behindWalls->Bool();
    }
}

std::string Shader::DefinesOf(const ShaderVariant& variant) const {
    std::string defines;
    const auto define = [&](std::string_view name, bool wanted, int value = 1) {
        // Searches the whole text, comments and longer names included; a chance match costs at
        // most a needless extra program. If the source names only FOG, foggy variants of quality 0
        // and 2 both give "#define FOG 1" and share one program.
        if (wanted && _source.find(name) != std::string::npos) {
            defines += fmt::format("#define {} {}\n", name, value);
        }
    };
    define("OPAQUE", variant.blend == Blend::Opaque);
    define("CUTOUT", variant.blend == Blend::Cutout);
    define("ADDITIVE", variant.blend == Blend::Additive);
    define("MULTIPLY", variant.blend == Blend::Multiply);
    define("TEXTURED", variant.textured);
    define("SHADOWED", variant.shadowed);
    define("FOG", variant.fog);
    define("BEHIND_WALLS", variant.behindWalls);
    define("IN_WORLD", variant.inWorld);
    // Defined even when 0, as the source reads the number and not just whether the macro exists.
    define("QUALITY", true, variant.quality);
    define("PASS", true, variant.pass);
    return defines;
}

}  // namespace engine
