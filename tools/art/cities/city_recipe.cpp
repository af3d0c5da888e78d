/*
 * Reads a city's JSON into a CityRecipe and reports a mistake at the value that holds it. A Reader
 * goes through the file in order of dependence: cell sizes, facades, fronts, styles, and then the
 * blocks, streets, railway and horizon that refer to them. Its maps and sets remember what has
 * been read and claimed, so one Reader serves for one file. Blocks claim their cells first and the
 * fill takes what is left, so each cell ends up in exactly one block. Code after a call to Fail
 * relies on it not returning.
 */
#include "art/cities/city_recipe.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "art/driver/recipe_values.h"

namespace art::cities {

using engine::JsonReader;

namespace {

constexpr float MinCellSize = 12.0f;      // metres
constexpr float MaxCellSize = 120.0f;     // metres
constexpr float MinBuildingCell = 36.0f;  // metres: two pavements, two rows of houses and a yard
constexpr int MaxFloors = 60;
constexpr size_t MaxCells = 9;  // each way, so that a cell's name is a letter and a digit

/// A list of one or more.
template <class Read>
auto ReadList(const JsonReader& list, Read read) {
    // The element type is whatever `read` returns. The call inside decltype is never run; `list`
    // merely stands in for an element.
    std::vector<decltype(read(list))> values;
    for (const JsonReader& element : list.Elements()) {
        values.push_back(read(element));
    }
    // Callers rely on this: ReadStyle takes the smallest and largest of a list, which an empty one
    // does not have.
    if (values.empty()) {
        list.Fail("expected at least one entry");
    }
    return values;
}

template <class Read>
auto ReadOptionalList(const JsonReader& object, std::string_view name, Read read) {
    const auto list = object.Find(name);
    // A missing list gives an empty vector, but a list that is present and empty still fails in
    // ReadList.
    return list ? ReadList(*list, read) : decltype(ReadList(object, read)){};
}

// Returns a reference into the map, which stays valid while entries are added. The callers here
// store a copy.
template <class Value>
const Value& Lookup(const std::map<std::string, Value>& known, const JsonReader& name, std::string_view what) {
    const auto found = known.find(name.String());
    if (found == known.end()) {
        name.Fail(fmt::format("there is no {} \"{}\"", what, name.String()));
    }
    return found->second;
}

std::vector<float> ReadCellSizes(const JsonReader& list) {
    // More than nine rows would give names such as "A10", which ParseCell cannot read, as it takes
    // exactly two characters.
    if (list.Elements().size() > MaxCells) {
        list.Fail(fmt::format("expected at most {} cells", MaxCells));
    }
    return ReadList(list, [](const JsonReader& size) { return ReadFloat(size, MinCellSize, MaxCellSize); });
}

RoofShape ReadRoofShape(const JsonReader& word) {
    return ReadChoice<RoofShape>(word, {{"flat", RoofShape::Flat},
                                        {"gable", RoofShape::Gable},
                                        {"hip", RoofShape::Hip},
                                        {"mansard", RoofShape::Mansard}});
}

std::string ReadGroundTexture(const JsonReader& object) {
    const auto surface = object.Find("surface");
    if (!surface) {
        return {};
    }
    return ReadChoice<const char*>(
        *surface, {{"slabs", "cities/slabs"}, {"cobbles", "cities/cobbles"}, {"mottled", "cities/mottled"}});
}

Patch ReadPatch(const JsonReader& recipe) {
    recipe.AllowOnly({"at", "size", "color", "surface"});
    // "at" is the centre of the patch: (10, 5) with a size of (4, 2) covers (8, 4) to (12, 6).
    const Vector2 at = ReadVector2(recipe["at"]);
    const Vector2 half = ReadVector2(recipe["size"]) / 2.0f;
    return {Rect::FromMinMax(at - half, at + half), ReadColor(recipe["color"]), ReadGroundTexture(recipe)};
}

/// Reads one file. Later members refer to earlier ones by name, and this keeps them.
class Reader {
public:
    Reader(const std::string& name, const PropLibrary& props) : _props(props) { _city.name = name; }

    // The order of the steps matters, since each looks things up in what is already read. "water"
    // and "lightings" are allowed but not read here; WriteLightings reads members of those names.
    CityRecipe Read(const JsonReader& file) {
        file.AllowOnly({"columns", "rows", "facades", "fronts", "styles", "fill", "outskirts", "blocks", "streets",
                        "railway", "horizon", "water", "lightings"});
        _city.columns = ReadCellSizes(file["columns"]);
        _city.rows = ReadCellSizes(file["rows"]);
        for (const JsonReader& facade : file["facades"].Members()) {
            // Each facade is kept twice: in the city's list, in the order of the file, and in the
            // map, where styles find it by name.
            _facades[std::string(facade.Name())] = _city.facades.emplace_back(ReadFacade(_city.name, facade));
        }
        // Has to come before the styles, whose fronts are checked against this list.
        _city.fronts = ReadFronts(file["fronts"]);
        for (const JsonReader& style : file["styles"].Members()) {
            _styles[std::string(style.Name())] = ReadStyle(style);
        }
        _city.outskirts = Lookup(_styles, file["outskirts"], "style");
        for (const JsonReader& block : file["blocks"].Elements()) {
            AddBlock(ReadBlock(block), block);
        }
        // Has to come after the blocks, or it would claim the cells they name.
        FillRemainingCells(file["fill"]);
        _city.streets = ReadStreets(file["streets"]);
        if (const auto railway = file.Find("railway")) {
            _city.railway = ReadRailway(*railway);
        }
        _city.horizon = ReadHorizon(file["horizon"]);
        return _city;
    }

private:
    // Pointers to the library's props, not copies.
    Props ReadProps(const JsonReader& object, std::string_view name) const {
        return ReadOptionalList(object, name, [&](const JsonReader& prop) { return &_props.Named(prop); });
    }

    const Prop* ReadOptionalProp(const JsonReader& object, std::string_view name) const {
        const auto prop = object.Find(name);
        return prop ? &_props.Named(*prop) : nullptr;
    }

    // A style may only use kinds of front that the city itself lists, so a missing one is reported
    // here, at the word that asks for it.
    FrontKind ReadFrontOnSheet(const JsonReader& word) const {
        const FrontKind kind = ReadFrontKind(word);
        if (std::ranges::count(_city.fronts, kind, &Front::kind) == 0) {
            word.Fail("the city has no front of this kind");
        }
        return kind;
    }

    Style ReadStyle(const JsonReader& recipe) const {
        recipe.AllowOnly({"terraced", "frontage", "floors", "facades", "colors", "trim", "fronts", "roofs",
                          "roofColors", "roofProps", "wallProps", "chimney", "dormer", "balcony", "setbacks"});
        // Only the smallest and the largest entry of "frontage" and "floors" are kept: [12, 8, 20]
        // becomes 8 to 20 in any order, and a single entry fixes the value.
        const auto frontage = ReadList(recipe["frontage"], [](auto& metres) { return ReadFloat(metres, 6.0f, 80.0f); });
        const auto floors = ReadList(recipe["floors"], [](auto& count) { return ReadInt(count, 0, MaxFloors); });
        Style style;
        style.terraced = recipe["terraced"].Bool();
        style.frontage = {std::ranges::min(frontage), std::ranges::max(frontage)};
        style.floors = {std::ranges::min(floors), std::ranges::max(floors)};
        style.facades = ReadList(recipe["facades"], [&](auto& name) { return Lookup(_facades, name, "facade"); });
        style.colors = ReadList(recipe["colors"], ReadColor);
        style.trim = ReadColor(recipe["trim"]);
        style.fronts = ReadList(recipe["fronts"], [&](auto& word) { return ReadFrontOnSheet(word); });
        style.roofs = ReadList(recipe["roofs"], ReadRoofShape);
        style.roofColors = ReadList(recipe["roofColors"], ReadColor);
        style.roofProps = ReadProps(recipe, "roofProps");
        style.wallProps = ReadProps(recipe, "wallProps");
        style.chimney = ReadOptionalProp(recipe, "chimney");
        style.dormer = ReadOptionalProp(recipe, "dormer");
        style.balcony = ReadOptionalProp(recipe, "balcony");
        style.setbacks = FloatOr(recipe, "setbacks", 0.0f);
        return style;
    }

    glm::ivec2 ParseCell(std::string_view name, const JsonReader& place) const {
        // "C2" becomes column 2, row 1, counted from zero. A name of any other length becomes -1,
        // which the range check below turns down. So are "c2", whose small letter lands far beyond
        // the ninth column, and "C0", whose row is -1.
        const glm::ivec2 cell = name.size() == 2 ? glm::ivec2(name[0] - 'A', name[1] - '1') : glm::ivec2(-1);
        if (cell.x < 0 || cell.y < 0 || cell.x >= std::ssize(_city.columns) || cell.y >= std::ssize(_city.rows)) {
            place.Fail(fmt::format("there is no cell \"{}\"", name));
        }
        return cell;
    }

    Placement ReadPlacement(const JsonReader& recipe) const {
        recipe.AllowOnly({"put", "at", "yaw", "count", "step", "chance", "jitter", "stack", "lift"});
        Placement placement;
        placement.choices = ReadList(recipe["put"], [&](auto& prop) { return &_props.Named(prop); });
        placement.at = ReadVector2(recipe["at"]);
        placement.yaw = FloatOr(recipe, "yaw", 0.0f);
        // "step" is read only along with "count", and is then expected. Without a count both keep
        // the defaults of Placement. The count is read as floats and cut down to whole numbers, so
        // 2.9 becomes 2.
        if (const auto count = recipe.Find("count")) {
            placement.count = glm::ivec2(ReadVector2(*count));
            placement.step = ReadVector2(recipe["step"]);
        }
        placement.chance = FloatOr(recipe, "chance", 1.0f);
        placement.jitter = FloatOr(recipe, "jitter", 0.0f);
        // Zero or a negative number counts as a stack of one.
        placement.stack = std::max(1, IntOr(recipe, "stack", 1));
        placement.lift = FloatOr(recipe, "lift", 0.0f);
        return placement;
    }

    VantageRecipe ReadVantage(const JsonReader& recipe) {
        recipe.AllowOnly({"name", "at", "floors", "look"});
        // Vantages and blocks share one set of names. A block's vantages claim theirs while it is
        // being read, before AddBlock claims the block's own, so a clash between the two is
        // reported at the block.
        ClaimName(recipe["name"].String(), recipe);
        return {recipe["name"].String(), ReadVector2(recipe["at"]), ReadInt(recipe["floors"], 1, MaxFloors),
                ParseCell(recipe["look"].String(), recipe["look"])};
    }

    BlockRecipe ReadBlock(const JsonReader& recipe) {
        recipe.AllowOnly({"cells", "name", "use", "style", "ground", "surface", "patches", "props", "vantages"});
        const std::string& cells = recipe["cells"].String();
        // "B2:C4" names two opposite corners and "B2" a single cell. Without a colon, substr up to
        // npos takes the whole text.
        const size_t colon = cells.find(':');
        const glm::ivec2 from = ParseCell(cells.substr(0, colon), recipe["cells"]);
        const glm::ivec2 to = colon == std::string::npos ? from : ParseCell(cells.substr(colon + 1), recipe["cells"]);

        BlockRecipe block;
        // The default name is the first cell as written, so "C4:B2" is called C4 although its
        // smallest corner is B2.
        block.name = StringOr(recipe, "name", cells.substr(0, colon));
        // Sorting each axis lets the corners come in any order: "B4:C2" and "C2:B4" cover the same
        // cells. AddBlock needs `first` to be no greater than `last`, or its loops would claim
        // nothing.
        block.first = glm::min(from, to);
        block.last = glm::max(from, to);
        // A style makes it a block with buildings. Without one, "use" has to say what it is, and
        // buildings are not among the choices.
        if (const auto style = recipe.Find("style")) {
            block.style = Lookup(_styles, *style, "style");
            block.vantages = ReadOptionalList(recipe, "vantages", [&](auto& vantage) { return ReadVantage(vantage); });
        } else {
            block.use =
                ReadChoice<Use>(recipe["use"], {{"open", Use::Open}, {"quay", Use::Quay}, {"water", Use::Water}});
            // Fails openly, since "vantages" is an allowed member and would otherwise be ignored
            // in silence.
            if (const auto vantages = recipe.Find("vantages")) {
                vantages->Fail("a vantage needs a block with buildings");
            }
        }
        if (const auto ground = recipe.Find("ground")) {
            block.ground = ReadColor(*ground);
        }
        block.groundTexture = ReadGroundTexture(recipe);
        block.patches = ReadOptionalList(recipe, "patches", ReadPatch);
        block.props = ReadOptionalList(recipe, "props", [&](auto& placement) { return ReadPlacement(placement); });
        return block;
    }

    void ClaimName(const std::string& name, const JsonReader& place) {
        if (!_names.insert(name).second) {
            place.Fail(fmt::format("the name \"{}\" is taken", name));
        }
    }

    // Both the recipe's own blocks and the filled cells pass through here, so the checks for
    // overlap, width and name hold for all of them. `place` is where a failure is reported.
    void AddBlock(BlockRecipe block, const JsonReader& place) {
        for (int row = block.first.y; row <= block.last.y; ++row) {
            for (int column = block.first.x; column <= block.last.x; ++column) {
                if (!_taken.emplace(column, row).second) {
                    place.Fail(fmt::format("cell {} is already in another block", CellName(column, row)));
                }
            }
        }
        // A side is measured only where the block is one cell across. A single 30 m column is too
        // narrow, while two of them side by side pass this test.
        const bool narrow = (block.first.x == block.last.x && _city.columns[block.first.x] < MinBuildingCell) ||
                            (block.first.y == block.last.y && _city.rows[block.first.y] < MinBuildingCell);
        if (narrow && block.use == Use::Buildings) {
            place.Fail(fmt::format("{} is too narrow for buildings, which need {} m", block.name, MinBuildingCell));
        }
        ClaimName(block.name, place);
        _city.blocks.push_back(std::move(block));
    }

    /// Cells that no block names get buildings, or paving where those would not fit.
    void FillRemainingCells(const JsonReader& style) {
        for (int row = 0; row < std::ssize(_city.rows); ++row) {
            for (int column = 0; column < std::ssize(_city.columns); ++column) {
                if (!_taken.contains({column, row})) {
                    // The same limit as in AddBlock, so a filled cell that gets buildings cannot
                    // fail there for its width. A cell of 50 by 20 m is paved.
                    const bool narrow = std::min(_city.columns[column], _city.rows[row]) < MinBuildingCell;
                    // The name is the cell's own, so this fails if a block or vantage elsewhere
                    // has already taken it, for instance a vantage called "C2" while cell C2 is
                    // left to the fill.
                    AddBlock({CellName(column, row),
                              {column, row},
                              {column, row},
                              narrow ? Use::Open : Use::Buildings,
                              Lookup(_styles, style, "style")},
                             style);
                }
            }
        }
    }

    // The reverse of ParseCell: column 2, row 1 gives "C2".
    static std::string CellName(int column, int row) {
        return fmt::format("{}{}", static_cast<char>('A' + column), row + 1);
    }

    StreetRecipe ReadStreets(const JsonReader& recipe) const {
        recipe.AllowOnly(
            {"road", "marking", "kerb", "pavement", "quayWall", "kerbside", "corner", "waterside", "parked"});
        // Filled in by position, so the order must match the members of StreetRecipe. The five
        // colours share a type, as do the four lists of props, and two that are swapped would
        // still compile.
        return {ReadColor(recipe["road"]),     ReadColor(recipe["marking"]),   ReadColor(recipe["kerb"]),
                ReadColor(recipe["pavement"]), ReadColor(recipe["quayWall"]),  ReadProps(recipe, "kerbside"),
                ReadProps(recipe, "corner"),   ReadProps(recipe, "waterside"), ReadProps(recipe, "parked")};
    }

    RailwayRecipe ReadRailway(const JsonReader& recipe) const {
        recipe.AllowOnly({"row", "height", "span", "spanLength", "color"});
        // The file counts rows from 1, like the digit in a cell's name, and the recipe from 0: row
        // 3 is stored as 2. The upper limit needs the city's rows to have been read.
        return {ReadInt(recipe["row"], 1, static_cast<int>(_city.rows.size())) - 1,
                ReadFloat(recipe["height"], 5.0f, 20.0f), &_props.Named(recipe["span"]),
                ReadFloat(recipe["spanLength"], 4.0f, 40.0f), ReadColor(recipe["color"])};
    }

    // Also filled in by position. The towers may number zero, but "towerStyle" must still name a
    // known style and "trees" must have an entry.
    HorizonRecipe ReadHorizon(const JsonReader& recipe) const {
        recipe.AllowOnly({"land", "hillFoot", "hillTop", "hillHeight", "flatTops", "towers", "towerStyle", "trees"});
        return {ReadColor(recipe["land"]),
                ReadColor(recipe["hillFoot"]),
                ReadColor(recipe["hillTop"]),
                ReadFloat(recipe["hillHeight"], 1.0f, 400.0f),
                BoolOr(recipe, "flatTops", false),
                ReadInt(recipe["towers"], 0, 200),
                Lookup(_styles, recipe["towerStyle"], "style"),
                ReadList(recipe["trees"], [&](auto& prop) { return &_props.Named(prop); })};
    }

    const PropLibrary& _props;
    // Filled in step by step, and read along the way for the checks on cells, fronts and rows.
    CityRecipe _city;
    std::map<std::string, Facade> _facades;
    std::map<std::string, Style> _styles;
    // Column first, then row, both from zero; AddBlock adds to it and the fill reads it for gaps.
    std::set<std::pair<int, int>> _taken;  // cells
    std::set<std::string> _names;          // of blocks and vantages
};

}  // namespace

// The recipe keeps pointers to props from the library, so `props` has to outlive it.
CityRecipe ReadCityRecipe(const std::string& name, const JsonReader& file, const PropLibrary& props) {
    return Reader(name, props).Read(file);
}

}  // namespace art::cities
