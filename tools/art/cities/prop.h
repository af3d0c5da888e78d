#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/kit/mesh.h"
#include "engine/base/json_reader.h"

namespace art::cities {

/// How a piece of a city is drawn. The first three stand in the streets, and the first two cast shadows.
enum class Layer {
    Far,       ///< At any distance.
    Middle,    ///< Until it is a few pixels across.
    Close,     ///< Only nearby, or through a scope.
    Ground,    ///< Flat, at any distance.
    Markings,  ///< Flat, as far as `Middle`.
    Backdrop,  ///< Outside the part where missions are played.
};

/// A thing that is modelled once and put down many times, from a bench to a lighthouse. It stands on its origin and
/// faces +z. Its recipe is described in docs/tools/cities.md.
struct Prop {
    struct Piece {
        Mesh mesh;
        Layer layer = Layer::Middle;
        bool tinted = false;  ///< Multiplied by one of `tints`, drawn anew for each copy.
        bool solid = false;   ///< Stops people and bullets, and not only the eye.
    };

    std::vector<Piece> pieces;
    std::vector<Color> tints;
    std::vector<Vector3> lamps;  ///< Where it lights the ground at night.
    float radius = 0.0f;         ///< Of its plan, about the origin.
    float sizeSpread = 0.0f;     ///< Above 0 for what grows: copies differ in size by this fraction, and face any way.
};

/// All props by name. It must outlive the recipes that were read with it.
class PropLibrary {
public:
    /// Adds the props of one file.
    void Read(const engine::JsonReader& file);

    /// The prop that a recipe names. An unknown one is an error at that place.
    const Prop& Named(const engine::JsonReader& name) const;

private:
    std::map<std::string, Prop, std::less<>> _props;
};

}  // namespace art::cities
