/*
 * Keeps shader values in two flat lists that are searched by name, one of vectors and one of
 * textures. Colours and floats are stored as vectors, so a later value replaces an earlier one of
 * the same name whichever of these kinds it was. `Read` fills a new set from JSON through the same
 * setters that code uses.
 */
#include "engine/render/material_properties.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace engine {
namespace {

// Serves const and mutable lists alike. The pointer leads into the vector, so adding an entry may
// invalidate it.
template <class Entries>
auto* FindIn(Entries& entries, std::string_view name) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == name; });
    return found != entries.end() ? &found->second : nullptr;
}

// Replacing in place keeps each name unique in its list.
template <class Value>
void SetIn(std::vector<std::pair<std::string, Value>>& entries, std::string_view name, Value value) {
    if (Value* present = FindIn(entries, name)) {
        *present = std::move(value);
    } else {
        entries.emplace_back(name, std::move(value));
    }
}

}  // namespace

MaterialProperties MaterialProperties::Read(const JsonReader& json, const MaterialProperties* declared) {
    // A missing group counts as empty. All names of a group are checked before its first value is
    // stored.
    const auto membersOf = [&](std::string_view group) {
        const std::optional<JsonReader> found = json.Find(group);
        std::vector<JsonReader> members = found ? found->Members() : std::vector<JsonReader>();
        for (const JsonReader& member : members) {
            if (declared != nullptr && !declared->Has(member.Name())) {
                member.Fail("the shader has no such property");
            }
        }
        return members;
    };
    // The order of the groups matters for a name that occurs in several: "vectors" wins over
    // "floats", and "floats" over "colors".
    MaterialProperties properties;
    for (const JsonReader& color : membersOf("colors")) {
        // An array is read as a plain vector; any other form goes through `Color`.
        properties.SetVector(color.Name(),
                             color.Value().IsArray() ? ReadAs<Vector4>(color) : ReadAs<Color>(color).ToVector());
    }
    for (const JsonReader& number : membersOf("floats")) {
        properties.SetFloat(number.Name(), number.Float());
    }
    for (const JsonReader& vector : membersOf("vectors")) {
        properties.SetVector(vector.Name(), ReadAs<Vector4>(vector));
    }
    for (const JsonReader& texture : membersOf("textures")) {
        // Null is stored as an entry without a texture, not left out, so `Material::GetTexture`
        // stops at it and does not go on to the shader's default.
        properties.SetTexture(texture.Name(),
                              texture.Value().IsNull() ? Ref<Texture>() : ReadAs<Ref<Texture>>(texture));
    }
    return properties;
}

void MaterialProperties::SetVector(std::string_view name, const Vector4& value) {
    SetIn(_vectors, name, value);
}

void MaterialProperties::SetTexture(std::string_view name, Ref<Texture> texture) {
    SetIn(_textures, name, std::move(texture));
}

const Vector4* MaterialProperties::FindVector(std::string_view name) const {
    return FindIn(_vectors, name);
}

const Ref<Texture>* MaterialProperties::FindTexture(std::string_view name) const {
    return FindIn(_textures, name);
}

}  // namespace engine
