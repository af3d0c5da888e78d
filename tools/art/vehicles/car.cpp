/*
 * Builds the model of a road vehicle from its recipe. The body mesh is finished first, from the
 * recipe's shapes and the shell of the cabin, since trim and details are built against it. Glass,
 * trim and the arches of the wheels collect in a second mesh. Meshes drawn along +z are turned to
 * face +x as they enter the model, whereas the wheels are placed straight in the turned frame.
 */
#include "art/vehicles/car.h"

#include "art/driver/recipe_values.h"

namespace art {
namespace {

using engine::JsonReader;

// In metres.
constexpr float DetailDistance = 50.0f;
// Holds the glass clear of the shell, as surfaces in the same plane would flicker.
constexpr float GlassLift = 0.015f;
constexpr float PillarWidth = 0.09f;
constexpr float RoofCrown = 0.05f;

/// The glazed upper part of a vehicle: a box that narrows from its "belt" to its "roof". Each is
/// [height, rear z, front z, width].
class Cabin {
public:
    explicit Cabin(const JsonReader& recipe) : _belt(recipe["belt"].Floats(4)), _roof(recipe["roof"].Floats(4)) {
        recipe.AllowOnly({"belt", "roof", "pillars", "blindFrom", "glassTop"});
        _glassTop = FloatOr(recipe, "glassTop", 0.93f);
        _blindFrom = FloatOr(recipe, "blindFrom", -engine::Infinity);
        if (const auto pillars = recipe.Find("pillars")) {
            _pillars = pillars->Floats(pillars->Elements().size());
        }
    }

    void AddShell(MeshBuilder& builder) const {
        // `inset` comes off the width once and off the length twice, so 0.24 takes 0.12 from each
        // side and 0.24 from each end.
        const auto ring = [&](float up, float inset, float raised) {
            const Outline plan = Rectangle({Width(up) - inset, Front(up) - Rear(up) - inset * 2.0f});
            return RingY(plan, {0.0f, Height(up) + raised, (Front(up) + Rear(up)) / 2.0f});
        };
        // The lowest ring lies a fifth of the cabin's height below the belt, so the walls carry on
        // past it.
        builder.Loft({ring(-0.2f, 0.0f, 0.0f), ring(1.0f, 0.0f, 0.0f), ring(1.0f, 0.24f, RoofCrown)}, Caps::End);
    }

    void AddGlass(MeshBuilder& builder, const Color& glass) const {
        // With a blind part that starts ahead of the rear end, the rear pane is dropped and the
        // first side pane begins later.
        const bool blind = _blindFrom > Rear(0.0f);
        const auto pane = [&](const std::function<Vector3(float up, bool left)>& corner) {
            const auto vertex = [&](float up, bool left) {
                return Vertex{corner(up, left), {}, Shade(glass, up > GlassFoot ? 1.55f : 0.9f), {}, {}};
            };
            builder.ShadedFace(
                {vertex(GlassFoot, true), vertex(_glassTop, true), vertex(_glassTop, false), vertex(GlassFoot, false)});
        };
        const auto across = [&](float up) { return Width(up) / 2.0f - PillarWidth; };
        pane([&](float up, bool left) {
            return Vector3(left ? across(up) : -across(up), Height(up) + GlassLift, Front(up) + GlassLift);
        });
        if (!blind) {
            pane([&](float up, bool left) {
                // The signs of x are swapped against the front pane, so that the corners run the
                // same way round when seen from behind.
                return Vector3(left ? -across(up) : across(up), Height(up) + GlassLift, Rear(up) - GlassLift);
            });
        }
        builder.Mirrored([&] {
            // Pillars run from rear to front, and n of them part n + 1 panes. A pillar at 0.2 ends
            // one pane at 0.155 and starts the next at 0.245.
            for (size_t i = 0; i <= _pillars.size(); ++i) {
                pane([&](float up, bool left) {
                    const float rear = i > 0 ? _pillars[i - 1] : std::max(Rear(up) + PillarWidth, _blindFrom);
                    const float front = i < _pillars.size() ? _pillars[i] : Front(up) - PillarWidth / 2.0f;
                    const float z = left ? rear + PillarWidth / 2.0f : front - PillarWidth / 2.0f;
                    return Vector3(Width(up) / 2.0f + GlassLift, Height(up), z);
                });
            }
        });
    }

private:
    /// Heights within the cabin are shares of the way from belt to roof.
    static constexpr float GlassFoot = 0.1f;

    std::vector<float> _belt;
    std::vector<float> _roof;
    std::vector<float> _pillars;
    float _glassTop;
    float _blindFrom;

    // Unclamped, because the shell asks for a height of -0.2, below the belt.
    float Between(size_t index, float up) const { return engine::LerpUnclamped(_belt[index], _roof[index], up); }
    float Height(float up) const { return Between(0, up); }
    float Rear(float up) const { return Between(1, up); }
    float Front(float up) const { return Between(2, up); }
    float Width(float up) const { return Between(3, up); }
};

Mesh FacingRight(const Mesh& mesh) {
    Mesh turned;
    turned.Append(mesh, glm::mat4_cast(engine::FromEuler(0.0f, 90.0f, 0.0f)));
    return turned;
}

/// Adds the turning wheels to the model, and to `trim` the dark arches that stand in for them at a distance.
void AddWheels(Node& root, MeshBuilder& trim, const JsonReader& recipe, const Workshop& workshop) {
    recipe.AllowOnly({"radius", "width", "axles", "shapes"});
    const float radius = ReadFloat(recipe["radius"], 0.1f, 2.0f);
    const float side = recipe["width"].Float() / 2.0f;
    Mesh wheel;
    // Wheel shapes are in units of the radius and get their real size here.
    wheel.Append(workshop.Build(recipe["shapes"]), engine::ComposeMatrix({}, engine::NoRotation, Vector3(radius)));
    int count = 0;
    for (const JsonReader& axle : recipe["axles"].Elements()) {
        const float z = axle.Float();
        Outline arch{{-0.4f, -0.9f}, {0.4f, -0.9f},   {1.16f, -0.2f}, {1.0f, 0.66f},
                     {0.44f, 1.16f}, {-0.44f, 1.16f}, {-1.0f, 0.66f}, {-1.16f, -0.2f}};
        for (Vector2& point : arch) {
            // The arch is in radii about the hub: at a radius of 0.3 its foot, -0.9, lies 0.03
            // above the ground.
            point = point * radius + Vector2(z, radius);
        }
        trim.Paint(workshop.Paint("arch")).Slab(arch, side * 2.0f + GlassLift * 2.0f);
        for (const float way : {-1.0f, 1.0f}) {
            Node& node = root.Add("Wheel" + std::to_string(++count), wheel);
            // Already in the turned frame, so the axle's z becomes x and the two sides lie along
            // z.
            node.position = {z, radius, way * (side - radius * 0.16f)};
            node.detail = {DetailDistance};
        }
    }
}

}  // namespace

Model BuildCar(const JsonReader& recipe, const Workshop& workshop) {
    recipe.AllowOnly({"palette", "body", "cabin", "wheels", "trim", "details"});
    const Workshop own = workshop.With(recipe);
    const Cabin cabin(recipe["cabin"]);
    MeshBuilder body;
    body.Add(own.Build(recipe["body"]));
    cabin.AddShell(body.Paint(own.Paint("paint")));

    Model model;
    model.root.Add("Body", FacingRight(body.Built()));
    MeshBuilder trim;
    cabin.AddGlass(trim, own.Paint("glass"));
    // Takes the body unturned, because trim is drawn along +z as well.
    trim.Add(own.Build(recipe["trim"], body.Built()));
    AddWheels(model.root, trim, recipe["wheels"], own);
    model.root.Add("Trim", FacingRight(trim.Built()));
    model.root.Add("Details", FacingRight(own.Build(recipe["details"], body.Built()))).detail = {DetailDistance};
    return model;
}

}  // namespace art
