/*
 * Turns JSON into the engine's plain values and back. `Codec<T>::Read` and `Write` forward to the
 * overload of `ReadValue` or `Written` that fits the type, and composite values such as bounds
 * call those overloads for their parts. Values found unfit here are reported through `Fail` of the
 * reader at hand. The one piece of shared state is the lookup for colour names, which is set from
 * outside and has to be in place before a named colour is read.
 */
#include "engine/scene/codec.h"

#include "engine/base/curve.h"
#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/scene/color_names.h"

namespace engine {
namespace {

// Null until a `ColorNames` is made; until then `TryParseColor` alone decides what is a colour.
std::optional<Color> (*findNamedColor)(std::string_view) = nullptr;

void ReadValue(bool& value, const JsonReader& from) {
    value = from.Bool();
}

// Does not catch bool, though `std::integral` admits it: the plain overload is preferred.
template <std::integral Integer>
void ReadValue(Integer& value, const JsonReader& from) {
    // Checked at 64 bits before narrowing, so that 3000000000 for an int, or -1 for a uint32_t,
    // fails instead of wrapping.
    if (!std::in_range<Integer>(from.Int64())) {
        from.Fail("the number is out of range");
    }
    value = static_cast<Integer>(from.Int64());
}

void ReadValue(float& value, const JsonReader& from) {
    value = from.Float();
}

void ReadValue(double& value, const JsonReader& from) {
    value = from.Double();
}

void ReadValue(std::string& value, const JsonReader& from) {
    value = from.String();
}

void ReadValue(Json& value, const JsonReader& from) {
    value = from.Value();
}

template <int Size>
void ReadValue(VectorOf<Size>& value, const JsonReader& from) {
    // A single 2 for a `Vector3` becomes (2, 2, 2).
    const std::vector<float> numbers = from.Value().IsNumber() ? std::vector(Size, from.Float()) : from.Floats(Size);
    for (int axis = 0; axis < Size; ++axis) {
        value[axis] = numbers[axis];
    }
}

void ReadValue(Quaternion& value, const JsonReader& from) {
    const std::vector<float> degrees = from.Floats(3);
    value = FromEuler(degrees[0], degrees[1], degrees[2]);
}

void ReadValue(Color& value, const JsonReader& from) {
    std::optional<Color> color = TryParseColor(from.String());
    if (!color && findNamedColor) {
        color = findNamedColor(from.String());
    }
    if (!color) {
        from.Fail("expected a colour such as \"#FFB020\", or the name of one");
    }
    value = *color;
}

void ReadValue(Rect& value, const JsonReader& from) {
    const std::vector<float> numbers = from.Floats(4);
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ReadValue(Bounds& value, const JsonReader& from) {
    from.AllowOnly({"center", "size"});
    Vector3 center;
    Vector3 size;
    ReadValue(center, from["center"]);
    ReadValue(size, from["size"]);
    value = Bounds::FromCenterSize(center, size);
}

// Keys of two and four numbers may be mixed, and each end of a segment follows the form of its own
// key. Plain keys [0, 0] and [2, 4] give a slope of 2, which becomes the first one's outTangent
// and the second one's inTangent.
std::vector<Keyframe> ReadKeys(const JsonReader& from) {
    const std::vector<JsonReader> elements = from.Elements();
    const auto isPlain = [&](size_t index) { return elements[index].Elements().size() == 2; };
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < elements.size(); ++i) {
        std::vector<float> numbers = elements[i].Floats(isPlain(i) ? 2 : 4);
        // Fills a plain key's tangents with 0, which stays for the inTangent of the first key and
        // the outTangent of the last.
        numbers.resize(4);
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
        if (i == 0) {
            continue;
        }
        Keyframe& previous = keys[i - 1];
        // Equal times are refused too, since the slope below divides by the difference.
        if (keys[i].time <= previous.time) {
            elements[i].Fail("the keys' times must rise");
        }
        const float slope = (keys[i].value - previous.value) / (keys[i].time - previous.time);
        previous.outTangent = isPlain(i - 1) ? slope : previous.outTangent;
        keys[i].inTangent = isPlain(i) ? slope : keys[i].inTangent;
    }
    return keys;
}

void ReadValue(Curve& value, const JsonReader& from) {
    if (!from.Value().IsObject()) {
        value = Curve(ReadKeys(from));
        return;
    }
    from.AllowOnly({"keys", "wrap"});
    value = Curve(ReadKeys(from["keys"]));
    if (const auto wrap = from.Find("wrap")) {
        // The default `Reading` is strict, so the wrap has to be a name here, even where the outer
        // reading would accept a number.
        value.SetWrap(static_cast<CurveWrap>(ReadEnum(EnumTable::Of<CurveWrap>(), *wrap, {})));
    }
}

void ReadValue(TimeSpan& value, const JsonReader& from) {
    value = TimeSpan::FromSeconds(from.Double());
}

void ReadValue(DateTime& value, const JsonReader& from) {
    const std::optional<DateTime> date = TryParseRoundTripDateTime(from.String());
    if (!date) {
        from.Fail("expected a date such as \"2026-03-02T12:00:00Z\"");
    }
    value = *date;
}

void ReadValue(LayerMask& value, const JsonReader& from) {
    if (from.Value() == "all") {
        value = LayerMask::All();
    } else if (from.Value().IsObject()) {
        from.AllowOnly({"except"});
        // Reads the inner value as a mask of its own, which is then inverted, so an empty list
        // there selects every layer.
        ReadValue(value, from["except"]);
        value = ~value;
    } else {
        value = {};
        for (const JsonReader& element : from.Elements()) {
            const std::string& name = element.String();
            element.Attribute([&] { value = value | LayerMask::Of({name}); });
        }
    }
}

// Also serves bool, numbers and text, which have no overload of their own and convert to `Json`.
Json Written(const Json& value) {
    return value;
}

template <int Size>
Json Written(const VectorOf<Size>& value) {
    Json json;
    for (int axis = 0; axis < Size; ++axis) {
        json.Add(value[axis]);
    }
    return json;
}

Json Written(const Quaternion& value) {
    return Written(ToEuler(value));
}

Json Written(const Color& value) {
    return "#" + ToHexRgba(value);
}

Json Written(const Rect& value) {
    return Json::Array{value.x, value.y, value.width, value.height};
}

Json Written(const Bounds& value) {
    return Json::Object{{"center", Written(value.center)}, {"size", Written(value.Size())}};
}

Json Written(const Curve& value) {
    Json keys = Json::Array();
    for (const Keyframe& key : value.Keys()) {
        // All four numbers are written even for a key read from two, so its computed tangents are
        // kept.
        keys.Add(Json::Array{key.time, key.value, key.inTangent, key.outTangent});
    }
    return Json::Object{{"keys", keys}, {"wrap", EnumName(value.Wrap())}};
}

Json Written(TimeSpan value) {
    return value.TotalSeconds();
}

Json Written(DateTime value) {
    return ToText(value, "O");
}

Json Written(LayerMask value) {
    Json names = Json::Array();
    for (int layer = 0; layer < Layers::Count; ++layer) {
        // A layer without a name is left out, as a list is read back by names.
        if (value.Contains(layer) && !Layers::NameOf(layer).empty()) {
            names.Add(Layers::NameOf(layer));
        }
    }
    return names;
}

}  // namespace

ColorNames::ColorNames(std::optional<Color> (*find)(std::string_view)) {
    findNamedColor = find;
}

template <PlainValue T>
void Codec<T>::Read(T& value, const JsonReader& from, const Reading&) {
    ReadValue(value, from);
}

template <PlainValue T>
Json Codec<T>::Write(const T& value) {
    return Written(value);
}

// `Read` and `Write` are defined here and not in the header, so each type in `PlainValue` needs a
// line below; without it, its users would not link.
template struct Codec<bool>;
template struct Codec<int>;
template struct Codec<int64_t>;
template struct Codec<uint32_t>;
template struct Codec<float>;
template struct Codec<double>;
template struct Codec<std::string>;
template struct Codec<Json>;
template struct Codec<Vector2>;
template struct Codec<Vector3>;
template struct Codec<Vector4>;
template struct Codec<Quaternion>;
template struct Codec<Color>;
template struct Codec<Rect>;
template struct Codec<Bounds>;
template struct Codec<Curve>;
template struct Codec<TimeSpan>;
template struct Codec<DateTime>;
template struct Codec<LayerMask>;

int ReadEnum(const EnumTable& table, const JsonReader& from, const Reading& reading) {
    // Outside strict reading a number is taken as it is, without a check that the table has it.
    if (!reading.strict && from.Value().IsInteger()) {
        return from.Int();
    }
    if (const std::optional<int> value = table.Parse(from.String(), false)) {
        return *value;
    }
    std::vector<std::string_view> names;
    for (const EnumTable::Entry& entry : table.Entries()) {
        names.push_back(entry.name);
    }
    from.Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
}

}  // namespace engine
