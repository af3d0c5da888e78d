// Contact sheets of the cities, for those who model them and those who write missions.

#include <algorithm>
#include <array>

#include "art/cities/lettering.h"
#include "art/cities/place.h"
#include "art/city_pictures/location.h"
#include "art/driver/group.h"
#include "art/driver/recipe_values.h"
#include "art/kit/palette.h"

namespace art::cities {

using engine::JsonReader;

namespace {

constexpr glm::ivec2 Frame(640, 360);
constexpr glm::ivec2 Chart(1920, 1080);
// The default of 60 degrees gives tan 30 / tan 3.3, or 0.577 / 0.0577, which is the tenfold zoom.
constexpr float ScopeFieldOfView = 6.6f;  // degrees: ten times

Vector3 PositionOf(const Location& location, const JsonReader& name) {
    return ReadVector3(location.Data()["places"][name.String()]["position"]);
}

// Aims at the middle entry of the list of places in sight, the third of five, from the same eye as
// the plain view. The list must name at least one place.
Shot ThroughScope(const Location& location, const JsonReader& vantage) {
    const std::vector<JsonReader> inSight = vantage["inSight"].Elements();
    // Raised from the ground to the height of a head, as the eye is.
    const Vector3 target = PositionOf(location, inSight[inSight.size() / 2]) + engine::Axis::Up * EyeHeight;
    return {location.ViewFrom(vantage.Name()).eye, target, ScopeFieldOfView};
}

/// A row for each vantage: unzoomed and through a scope at the first time of day, then at the second.
Image ContactSheet(Location& location, const std::array<const char*, 2>& times) {
    const std::vector<JsonReader> vantages = location.Data()["vantages"].Members();
    Image sheet(Frame.x * 4, Frame.y * static_cast<int>(vantages.size()));
    int column = 0;
    for (const char* time : times) {
        // The light changes in the outer loop, so a sheet needs two changes however many vantages
        // it has.
        location.Light(time);
        for (int row = 0; row < std::ssize(vantages); ++row) {
            location.Aim(location.ViewFrom(vantages[row].Name()));
            sheet.BlendImage(location.Photograph(Frame.x, Frame.y), Frame.x * column, Frame.y * row);
            location.Aim(ThroughScope(location, vantages[row]));
            sheet.BlendImage(location.Photograph(Frame.x, Frame.y), Frame.x * (column + 1), Frame.y * row);
        }
        // Each time of day takes two columns: 0 and 1 for the first, 2 and 3 for the second.
        column += 2;
    }
    return sheet;
}

/// A vantage's view, with a dot on each place in sight and as many names as there is room for.
Image LabelledView(Location& location, const JsonReader& vantage, const Lettering& lettering) {
    location.Aim(location.ViewFrom(vantage.Name()));
    Image chart = location.Photograph(Chart.x, Chart.y);
    std::vector<engine::Rect> labels;
    for (const JsonReader& name : vantage["inSight"].Elements()) {
        // Projects through the shot aimed above, and at the size of the photograph, or the dots
        // would miss their places.
        const Vector2 at = location.Project(PositionOf(location, name), Chart.x, Chart.y);
        // Allows 6 pixels for each byte of the name, so seven plain letters get 42.
        const float width = 6.0f * static_cast<float>(name.String().size());
        // Centred over the place. It starts 17 pixels up and is 14 tall, which leaves one pixel
        // above the dot.
        const engine::Rect label{at.x - width / 2.0f, at.y - 17.0f, width, 14.0f};
        chart.Fill(engine::ToInt(at.x) - 2, engine::ToInt(at.y) - 2, 4, 4, engine::Colors::Magenta);
        // The dot is drawn whether or not its name fits. Names earlier in the list win, since a
        // later one that overlaps a label already there is dropped.
        if (std::ranges::none_of(labels, [&](const engine::Rect& other) { return other.Overlaps(label); })) {
            labels.push_back(label);
            chart.Fill(engine::ToInt(label.x), engine::ToInt(label.y), engine::ToInt(width), 14, Rgb(0x141A22));
            lettering.Write(chart, name.String(), {label.x, label.y + 2.0f, width, 10.0f}, engine::Colors::White);
        }
    }
    return chart;
}

const Group Sheets("city_sheets", [](Job& job) {
    // Reads the recipes of another group, from the installed content. This job writes nothing and
    // is never finished, so it leaves that group's manifest alone.
    const Job cities("cities", {.recipes = engine::Folders::InstalledContent().front() / "recipes"});
    const Lettering lettering(cities.ReadRecipe("common")["font"].String());
    for (const Recipe& city : cities.ReadRecipes("towns")) {
        // Serves all the views and both sheets of a city, and ends before the next city is loaded.
        Location location(city.name);
        for (const JsonReader& vantage : location.Data()["vantages"].Members()) {
            job.Write(fmt::format("{}/{}.png", city.name, vantage.Name()),
                      EncodePng(LabelledView(location, vantage, lettering)));
        }
        job.Write(city.name + "DayAndNight.png", EncodePng(ContactSheet(location, {"Day", "Night"})));
        job.Write(city.name + "SunsetAndOvercast.png", EncodePng(ContactSheet(location, {"Sunset", "Overcast"})));
    }
});

}  // namespace

}  // namespace art::cities
