#pragma once

#include <map>
#include <string>

#include "art/kit/mesh_builder.h"
#include "art/kit/model.h"
#include "art/kit/palette.h"
#include "engine/base/json_reader.h"

namespace art {

/// Makes meshes and nodes from the shape lists of docs/formats/shapes.md. It knows colours, materials and shared
/// pieces by name. Whatever is wrong with a recipe is an `engine::Error` that gives the file and the place.
class Workshop {
public:
    /// A copy that also knows the recipe's "palette", "materials" and "pieces", which hide those of the same name.
    Workshop With(const engine::JsonReader& recipe) const;

    /// A name of the palette or "#RRGGBB", which "*0.8" after it darkens.
    Color ReadPaint(const engine::JsonReader& value) const;
    Color Paint(std::string_view name) const { return _palette.Get(name); }
    const Material& MaterialNamed(const std::string& name) const;

    /// The mesh of a list of shapes. Decals fall on `ground` and on the shapes before them; `ground` is not included.
    Mesh Build(const engine::JsonReader& shapes, const Mesh& ground = {}) const;

    /// Gives a node the recipe's "shapes", "surfaces" and "children".
    void Furnish(Node& node, const engine::JsonReader& recipe) const;

private:
    struct Context {
        Color color = engine::Colors::White;
        int depth = 0;
    };

    Palette _palette;
    std::map<std::string, Material> _materials{{"Plain", {}}};
    std::map<std::string, engine::JsonReader> _pieces;

    Mesh BuildList(const engine::JsonReader& shapes, Mesh ground, const Context& context) const;
    Mesh BuildShape(const engine::JsonReader& shape, const Mesh& ground, Context context) const;
    Mesh BuildPiece(const engine::JsonReader& name, const Mesh& ground, const Context& context) const;
    Material ReadMaterial(const engine::JsonReader& recipe) const;
    void AddChild(Node& parent, const engine::JsonReader& recipe) const;
};

/// A member `[x, y, z]` that may be left out.
Vector3 Vector3Or(const engine::JsonReader& object, std::string_view name, const Vector3& absent = Vector3(0.0f));

}  // namespace art
