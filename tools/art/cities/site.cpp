/*
 * Sorts finished meshes into chunks, one for each layer and square of the plan, and turns them
 * into scene nodes at the end. Plain pieces, solid ones and props all pass through Draw, which
 * decides what is dropped, what becomes backdrop and what blocks sight. Solids and the lamps of
 * props are kept only inside the detailed area. Scenery reads the chunks without changing them, so
 * it has to come after the last mesh is drawn.
 */
#include "art/cities/site.h"

#include <array>

#include <fmt/format.h>

namespace art::cities {

namespace {

struct LayerRules {
    const char* name;
    float chunkSize;     // metres
    float drawDistance;  // apparent metres; 0 is no limit
    bool hides;          // what is behind it, from a vantage
    bool shadow;
};

constexpr float DetailMargin = 28.0f;  // metres; takes in the houses across the outermost road

// The layer's value is the index, so the rows must keep the order of Layer's enumerators.
const LayerRules& RulesOf(Layer layer) {
    static constexpr std::array<LayerRules, 6> Rules = {{
        {.name = "Far", .chunkSize = 50.0f, .hides = true, .shadow = true},
        {.name = "Middle", .chunkSize = 40.0f, .drawDistance = 135.0f, .hides = true, .shadow = true},
        {.name = "Close", .chunkSize = 24.0f, .drawDistance = 36.0f, .hides = true},
        {.name = "Ground", .chunkSize = 90.0f},
        {.name = "Markings", .chunkSize = 60.0f, .drawDistance = 190.0f},
        {.name = "Backdrop", .chunkSize = 110.0f},
    }};
    return Rules[static_cast<size_t>(layer)];
}

}  // namespace

Site::Site(std::string city, const Rect& playArea)
    : _city(std::move(city)), _detailedArea(Shrunk(playArea, -DetailMargin)) {}

void Site::Draw(Layer layer, const Mesh& mesh, const std::string& texture) {
    // The centre alone decides, here and for the chunk below. A mesh is never split, so a long one
    // can reach beyond its square.
    const Vector2 middle = OnPlan(mesh.Extent().center);
    if (!_detailedArea.Contains(middle)) {
        if (RulesOf(layer).drawDistance > 0.0f) {
            return;
        }
        // Backdrop hides nothing, so a distant Far mesh stays out of _sight although its own layer
        // hides.
        layer = Layer::Backdrop;
    }
    if (mesh.Empty()) {
        return;
    }
    // Rounds down and not towards zero, or the squares on both sides of an axis would merge. In
    // the Close layer, (30, -5) falls in chunk (1, -1).
    const glm::ivec2 chunk = glm::floor(middle / RulesOf(layer).chunkSize);
    _chunks[{layer, chunk.x, chunk.y}][texture].Append(mesh);
    if (RulesOf(layer).hides) {
        _sight.Add(mesh);
    }
}

void Site::DrawSolid(Layer layer, const Mesh& mesh, const std::string& texture) {
    Draw(layer, mesh, texture);
    if (_detailedArea.Contains(OnPlan(mesh.Extent().center))) {
        _solids.Append(mesh);
    }
}

void Site::Put(const Prop& prop, const Vector3& position, float yaw, Dice& dice, Vector3 scale) {
    Dice own = dice.Split();
    // A spread of 0.2 scales the prop by 0.8 to 1.2. Such a prop also gets a random turn, which
    // replaces the yaw passed in.
    if (prop.sizeSpread > 0.0f) {
        scale *= 1.0f + own.Range(-prop.sizeSpread, prop.sizeSpread);
        yaw = own.Range(0.0f, 360.0f);
    }
    const Color tint = prop.tints.empty() ? engine::Colors::White : own.Pick(prop.tints);
    const Matrix4 pose = engine::ComposeMatrix(position, engine::FromEuler(0.0f, yaw, 0.0f), scale);
    for (const Prop::Piece& piece : prop.pieces) {
        Mesh mesh;
        mesh.Append(piece.mesh, pose);
        if (piece.tinted) {
            mesh.Recolor([&](const Vertex& vertex) { return vertex.color * tint; });
        }
        if (piece.solid) {
            DrawSolid(piece.layer, mesh);
        } else {
            Draw(piece.layer, mesh);
        }
    }
    if (_detailedArea.Contains(OnPlan(position))) {
        for (const Vector3& lamp : prop.lamps) {
            _lamps.push_back(engine::MultiplyPoint(pose, lamp));
        }
    }
}

void Site::Mark(const std::string& block, PlaceKind kind, const Vector3& position, float yaw) {
    const std::string stem = fmt::format("{}_{}", block, NameOf(kind));
    // A new stem starts at 0 in the map, so the first door of block B5 becomes "B5_Door1".
    Mark({fmt::format("{}{}", stem, ++_placeCounts[stem]), kind, position, yaw});
}

Node Site::Scenery() const {
    Node scenery{.name = "Scenery"};
    for (const auto& [key, meshes] : _chunks) {
        const auto [layer, x, z] = key;
        const LayerRules& rules = RulesOf(layer);
        Node& chunk = scenery.Add(fmt::format("{} {} {}", rules.name, x, z));
        chunk.shadow = rules.shadow;
        if (rules.drawDistance > 0.0f) {
            chunk.detail = {rules.drawDistance};
        }
        for (const auto& [texture, mesh] : meshes) {
            chunk.Draw(mesh, MaterialOf(texture));
        }
    }
    return scenery;
}

Material Site::MaterialOf(const std::string& texture) const {
    if (texture == Water) {
        // The doubled braces are fmt's escape for literal ones, which the JSON needs.
        return {.name = "Water", .extras = fmt::format(R"({{"asset": "cities/{}/water"}})", _city)};
    }
    return texture.empty() ? Material{} : Material{.name = texture, .texture = texture};
}

std::string_view NameOf(PlaceKind kind) {
    constexpr std::array Names = {"Vantage", "Corner", "Walk", "Spot", "Door", "Roof", "Balcony", "Escape"};
    return Names[static_cast<size_t>(kind)];
}

}  // namespace art::cities
