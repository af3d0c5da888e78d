#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "art/cities/dice.h"
#include "art/cities/obstacles.h"
#include "art/cities/place.h"
#include "art/cities/plan.h"
#include "art/cities/prop.h"
#include "art/kit/mesh_builder.h"
#include "art/kit/model.h"

namespace art::cities {

/// A city as it is being built. It sorts what is drawn into chunks by place and layer, and gathers what stops bullets,
/// what hides people and where they can stand.
class Site {
public:
    /// Stands for the water's material where a texture is asked for.
    static constexpr const char* Water = "water";

    Site(std::string city, const Rect& playArea);

    /// Away from the play area, detail is dropped and the rest becomes backdrop.
    void Draw(Layer layer, const Mesh& mesh, const std::string& texture = {});
    /// The same for what also stops people and bullets.
    void DrawSolid(Layer layer, const Mesh& mesh, const std::string& texture = {});

    void Put(const Prop& prop, const Vector3& position, float yaw, Dice& dice, Vector3 scale = Vector3(1.0f));

    /// Names the place after its block and kind, as in "B5_Door2".
    void Mark(const std::string& block, PlaceKind kind, const Vector3& position, float yaw);
    void Mark(Place place) { _places.push_back(std::move(place)); }

    const std::vector<Place>& Places() const { return _places; }
    const std::vector<Vector3>& Lamps() const { return _lamps; }
    const Mesh& Solids() const { return _solids; }
    const Obstacles& Sight() const { return _sight; }

    /// One child for each chunk.
    Node Scenery() const;

private:
    using ChunkKey = std::tuple<Layer, int, int>;

    Material MaterialOf(const std::string& texture) const;

    std::string _city;
    Rect _detailedArea;
    std::map<ChunkKey, std::map<std::string, Mesh>> _chunks;  // by texture
    Mesh _solids;
    Obstacles _sight;
    std::vector<Place> _places;
    std::map<std::string, int> _placeCounts;  // by name without the number
    std::vector<Vector3> _lamps;
};

std::string_view NameOf(PlaceKind kind);

}  // namespace art::cities
