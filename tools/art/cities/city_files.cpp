/*
 * Turns a built city and its lighting values into the files that a Job writes. WriteCity encodes
 * the models and the navigation mesh, and describes the same views and places twice: as JSON data
 * and as a text guide. WriteLightings merges a city's lighting values with the common ones and
 * writes a sky and a template for each time of day. The two share no state and are tied only by
 * paths, such as the lamp light model that one writes and the night template of the other names.
 */
#include "art/cities/city_files.h"

#include <cmath>

#include <fmt/format.h>

#include "art/cities/site.h"
#include "art/driver/recipe_values.h"
#include "art/kit/gltf_writer.h"

namespace art::cities {

using engine::Json;
using engine::JsonReader;

namespace {

// The values stay in metres and are only rounded to the centimetre: 12.3456 is written as 12.35.
Json ToJson(const Vector3& vector) {
    const auto centimetres = [](float metres) { return engine::Round(metres, 2); };
    return Json::Array{centimetres(vector.x), centimetres(vector.y), centimetres(vector.z)};
}

Json ToJson(const Graph& graph) {
    Json nodes = Json::Object{};
    for (const GraphNode& node : graph) {
        Json::Array next;
        // `next` holds indices into this same graph. Writing names instead keeps the file
        // independent of the order of the nodes.
        for (const size_t index : node.next) {
            next.emplace_back(graph[index].name);
        }
        nodes.Set(node.name, Json::Object{{"position", ToJson(node.position)}, {"next", next}});
    }
    return nodes;
}

Json NamesOf(const std::vector<Place>& places) {
    Json::Array names;
    for (const Place& place : places) {
        names.emplace_back(place.name);
    }
    return names;
}

Json DataOf(const City& city) {
    Json data;
    // Two opposite corners, not a corner and a size: an area from (0, 0) that is 300 by 200 is
    // written as 0, 0, 300, 200.
    data.Set("playArea", Json::Array{city.playArea.x, city.playArea.y, city.playArea.XMax(), city.playArea.YMax()});
    // Set hands back the stored value, so the loop fills the object inside `data`. It is filled
    // completely before `data` gets its next member, as is `places` below, so no such reference is
    // used after `data` has grown.
    Json& vantages = data.Set("vantages", Json::Object{});
    for (const View& view : city.views) {
        vantages.Set(view.vantage.name, Json::Object{{"position", ToJson(view.vantage.position)},
                                                     {"yaw", view.vantage.yaw},
                                                     {"pitch", view.vantage.pitch},
                                                     {"inSight", NamesOf(view.inSight)},
                                                     {"cover", NamesOf(view.cover)}});
    }
    Json& places = data.Set("places", Json::Object{});
    for (const Place& place : city.places) {
        places.Set(
            place.name,
            Json::Object{{"kind", NameOf(place.kind)}, {"position", ToJson(place.position)}, {"yaw", place.yaw}});
    }
    data.Set("walks", ToJson(city.walks));
    data.Set("roads", ToJson(city.roads));
    // A city without a railway has no "track" member at all, so a reader has to allow for its
    // absence.
    if (city.track) {
        data.Set("track", Json::Array{ToJson(city.track->front()), ToJson(city.track->back())});
    }
    return data;
}

// Height gets two decimals and the plan only one.
std::string PositionText(const Vector3& position) {
    return fmt::format("[{:.1f}, {:.2f}, {:.1f}]", position.x, position.y, position.z);
}

std::string GuideTo(const City& city) {
    std::string guide =
        "# Each line: vantage, what it sees (or `cover` for what it does not), metres, the yaw and the "
        "pitch that aim at it, and its position.\n";
    for (const View& view : city.views) {
        const Place& vantage = view.vantage;
        guide += fmt::format("\n# {} stands at {}, yaw {:.0f}, pitch {:.0f}\n", vantage.name,
                             PositionText(vantage.position), vantage.yaw, vantage.pitch);
        for (const Place& place : view.inSight) {
            const Vector3 offset = place.position - vantage.position;
            const float distance = engine::Magnitude(offset);
            // The offset runs from foot to foot, which is also the line from eye to head, since
            // IsInSight raises both by the same EyeHeight. Pitch is positive downwards: a target
            // 30 m lower and 60 m away gives asin(0.5), or 30 degrees. The division is sound
            // because places in sight are at least 35 m away.
            guide += fmt::format("{} {:<24} {:3.0f} m  yaw {:6.1f}  pitch {:5.1f}  {}\n", vantage.name, place.name,
                                 distance, YawOf(OnPlan(offset)), std::asin(-offset.y / distance) * engine::RadToDeg,
                                 PositionText(place.position));
        }
        // Cover gets no yaw or pitch, as the vantage has no clear line to it.
        for (const Place& place : view.cover) {
            guide += fmt::format("{} {:<24} cover  {}\n", vantage.name, place.name, PositionText(place.position));
        }
    }
    return guide;
}

/// The values of one time of day, where a city's own come before the common ones.
class LightingValues {
public:
    LightingValues(JsonReader common, std::optional<JsonReader> own)
        : _common(std::move(common)), _own(std::move(own)) {
        // Checks both sets up front, because a misspelt name among the city's own values would
        // otherwise go unnoticed and the common value be used in its place. Without own values the
        // common ones are simply checked twice. The loop reads the members, as the parameters have
        // been moved from.
        for (const JsonReader& values : {_common, _own.value_or(_common)}) {
            values.AllowOnly({"sunPitch", "sunYaw", "sun", "intensity", "ambient", "ground", "glow", "shadows", "fog",
                              "fogStart", "fogEnd", "zenith", "sunDisc", "sunSize", "cloud", "clouds", "stars"});
        }
    }

    Json Number(std::string_view name) const { return Find(name).Float(); }
    // Parses the colour and writes it out again, so the files hold one form of it.
    Json Colour(std::string_view name) const { return "#" + ToHexRgb(ReadColor(Find(name))); }

private:
    // The choice is made for each value by itself: a city that gives only "fog" for a time of day
    // keeps the common sun, clouds and the rest.
    JsonReader Find(std::string_view name) const { return _own && _own->Find(name) ? (*_own)[name] : _common[name]; }

    JsonReader _common;
    std::optional<JsonReader> _own;
};

Json SkyOf(const LightingValues& values) {
    return Json::Object{{"shader", "Sky"},
                        {"colors", Json::Object{{"_ZenithColor", values.Colour("zenith")},
                                                {"_HorizonColor", values.Colour("fog")},
                                                {"_SunColor", values.Colour("sunDisc")},
                                                {"_CloudColor", values.Colour("cloud")}}},
                        {"floats", Json::Object{{"_Clouds", values.Number("clouds")},
                                                {"_Stars", values.Number("stars")},
                                                {"_SunSize", values.Number("sunSize")}}}};
}

Json LightingOf(const LightingValues& values, const std::string& time, const std::string& sky) {
    const Json::Object sun = {{"color", values.Colour("sun")},
                              {"intensity", values.Number("intensity")},
                              {"groundColor", values.Colour("ground")},
                              {"glow", values.Colour("glow")},
                              {"shadowStrength", values.Number("shadows")}};
    const Json::Object lighting = {{"ambientLight", values.Colour("ambient")},
                                   {"skybox", sky},
                                   {"fog", true},
                                   {"fogMode", "Linear"},
                                   {"fogColor", values.Colour("fog")},
                                   {"fogStartDistance", values.Number("fogStart")},
                                   {"fogEndDistance", values.Number("fogEnd")}};
    const Json::Object sunObject = {{"name", "Sun"},
                                    {"rotation", Json::Array{values.Number("sunPitch"), values.Number("sunYaw"), 0}},
                                    {"components", Json::Object{{"Sun", sun}}}};
    return Json::Object{{"name", "City" + time},
                        {"components", Json::Object{{"Lighting", lighting}}},
                        {"children", Json::Array{Json(sunObject)}}};
}

}  // namespace

// For a city X the models go to models/cities/X.glb and models/cities/XLampLight.glb, while the
// template says just cities/X, without folder or extension. The mesh is likewise named by the city
// alone. A change to a path here needs the same change in what refers to it.
void WriteCity(const City& city, Job& job) {
    const std::string name = "cities/" + city.name;
    job.Write("models/" + name + ".glb", EncodeGlb(city.model));
    // A model of its own, so that the night template can add it and the other times of day go
    // without.
    job.Write("models/" + name + "LampLight.glb", EncodeGlb(city.lampLight));
    job.Write("navigation/" + city.name + ".nav", city.navigation.Encode());
    job.WriteJson(name + ".json", DataOf(city));
    job.Write(name + ".txt", GuideTo(city));
    job.WriteJson("templates/" + name + ".json",
                  Json::Object{{"model", name},
                               {"layer", "City"},
                               {"components", Json::Object{{"NavMeshSurface", Json::Object{{"mesh", city.name}}}}}});
}

void WriteLightings(const std::string& city, const JsonReader& recipe, const JsonReader& common, Job& job) {
    const Json::Object waterColors = {{"_Color", "#" + ToHexRgb(ReadColor(recipe["water"]))}};
    job.WriteJson(fmt::format("materials/cities/{}/water.json", city),
                  Json::Object{{"shader", "Water"}, {"colors", waterColors}});

    const JsonReader own = recipe["lightings"];
    // Rejects an unknown time of day, which the loop below would never look up.
    own.AllowOnly({"Day", "Sunset", "Night", "Overcast"});
    for (const std::string time : {"Day", "Sunset", "Night", "Overcast"}) {
        // A time that the city leaves out gives an empty optional, and the common values serve
        // throughout.
        const LightingValues values(common[time], own.Find(time));
        const std::string sky = fmt::format("cities/{}/sky{}", city, time);
        Json lighting = LightingOf(values, time, sky);
        if (time == "Night") {
            // Works on a copy of the children and sets it back, so the sun stays in the list
            // beside the lamp light.
            Json children = lighting["children"];
            children.Add(Json::Object{{"name", "LampLight"}, {"model", "cities/" + city + "LampLight"}});
            lighting.Set("children", children);
        }
        job.WriteJson("materials/" + sky + ".json", SkyOf(values));
        job.WriteJson(fmt::format("templates/cities/{}{}.json", city, time), lighting);
    }
}

}  // namespace art::cities
