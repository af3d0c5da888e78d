#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "engine/base/json_reader.h"
#include "engine/base/maths.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"

namespace engine {

class Asset;
class Callbacks;
class Curve;
class DataAsset;
class DateTime;
class NameIndex;
class SceneObject;
class TimeSpan;

/// What a value is being read for.
struct Reading {
    /// An authored file allows no unknown member. A document from outside may have them, and null keeps a default.
    bool strict = true;
    /// The object that references are relative to. None in an asset.
    SceneObject* object = nullptr;
    /// The top-level objects of the file.
    std::span<SceneObject* const> roots;
    /// The objects of `roots`' trees by name, if the reader keeps them so; a bare path is then found without a search.
    const NameIndex* names = nullptr;

    /// What a reference in the file names; `matches` picks among an object and its components.
    Object* Resolve(const JsonReader& reference, const std::type_info& wanted, bool (*matches)(Object*)) const;
    /// The asset of that kind that the file names.
    static Object* ResolveAsset(const JsonReader& name, const std::type_info& kind, const std::type_info& wanted,
                                bool (*matches)(Object*));
};

using RefVisitor = std::function<void(RefBase&)>;

/// How a field of type `T` is read from JSON. Specialise it for a value with a form of its own:
///
///     static void Read(T& value, const JsonReader& from, const Reading& reading);
///     static Json Write(const T& value);                          // optional, for ToJson
///     static void VisitRefs(T& value, const RefVisitor& visit);   // if it holds references to scene objects
///
/// A record needs none: it has a `Describe`, like a component.
template <class T>
struct Codec;

template <class T>
Json WriteValue(const T& value) {
    if constexpr (requires { Codec<T>::Write(value); }) {
        return Codec<T>::Write(value);
    } else {
        return nullptr;
    }
}

template <class T>
void VisitRefsOf(T& value, const RefVisitor& visit) {
    if constexpr (requires { Codec<T>::VisitRefs(value, visit); }) {
        Codec<T>::VisitRefs(value, visit);
    }
}

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

template <class T>
concept PlainValue = OneOf<T, bool, int, int64_t, uint32_t, float, double, std::string, Json, Vector2, Vector3, Vector4,
                           Quaternion, Color, Rect, Bounds, Curve, TimeSpan, DateTime, LayerMask>;

/// Vectors are lists of numbers (one number for all axes alike), a rotation is Euler degrees, a colour "#RRGGBB[AA]",
/// a rectangle [x, y, width, height], bounds {"center", "size"}, a duration seconds and a date ISO 8601 text.
/// A curve is a list of keys [time, value] (joined by straight lines) or [time, value, inTangent, outTangent], or
/// {"keys", "wrap"}.
template <PlainValue T>
struct Codec<T> {
    static void Read(T& value, const JsonReader& from, const Reading& reading);
    static Json Write(const T& value);
};

int ReadEnum(const EnumTable& table, const JsonReader& from, const Reading& reading);

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const JsonReader& from, const Reading& reading) {
        value = static_cast<T>(ReadEnum(EnumTable::Of<T>(), from, reading));
    }
    static Json Write(T value) { return EnumName(value); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const JsonReader& from, const Reading& reading) {
        static_assert(sizeof(T) > 0, "include the target's header where the field is declared");
        const auto matches = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        if constexpr (std::derived_from<T, Asset>) {
            value = dynamic_cast<T*>(Reading::ResolveAsset(from, T::template KindOf<T>(), typeid(T), matches));
        } else {
            value = dynamic_cast<T*>(reading.Resolve(from, typeid(T), matches));
        }
    }
    static void VisitRefs(Ref<T>& value, const RefVisitor& visit) { visit(value); }
};

/// What lists of either length share.
template <class List>
struct ListCodec {
    static Json Write(const List& list) {
        Json json = Json::Array();
        for (const typename List::value_type& element : list) {
            json.Add(WriteValue(element));
        }
        return json;
    }
    static void VisitRefs(List& list, const RefVisitor& visit) {
        if constexpr (std::is_class_v<typename List::value_type>) {
            for (auto& element : list) {
                VisitRefsOf(element, visit);
            }
        }
    }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {
    static void Read(std::vector<T>& list, const JsonReader& from, const Reading& reading) {
        list.clear();
        for (const JsonReader& element : from.Elements()) {
            T value{};
            Codec<T>::Read(value, element, reading);
            list.push_back(std::move(value));
        }
    }
};

template <class T, size_t Size>
struct Codec<std::array<T, Size>> : ListCodec<std::array<T, Size>> {
    static void Read(std::array<T, Size>& list, const JsonReader& from, const Reading& reading) {
        const std::vector<JsonReader> elements = from.Elements();
        if (elements.size() != Size) {
            from.Fail("expected " + std::to_string(Size) + " elements");
        }
        for (size_t i = 0; i < Size; ++i) {
            Codec<T>::Read(list[i], elements[i], reading);
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const JsonReader& from, const Reading& reading) {
        value.reset();
        if (!from.Value().IsNull()) {
            value = T{};
            Codec<T>::Read(*value, from, reading);
        }
    }
    static Json Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Json(); }
    static void VisitRefs(std::optional<T>& value, const RefVisitor& visit) {
        if (value) {
            VisitRefsOf(*value, visit);
        }
    }
};

/// Any map with text keys is a JSON object.
template <class Map>
    requires std::same_as<typename Map::key_type, std::string>
struct Codec<Map> {
    static void Read(Map& map, const JsonReader& from, const Reading& reading) {
        map = Map();
        for (const JsonReader& member : from.Members()) {
            Codec<typename Map::mapped_type>::Read(map[std::string(member.Name())], member, reading);
        }
    }
    static Json Write(const Map& map) {
        Json json = Json::Object();
        for (const auto& [key, value] : map) {
            json.Set(key, WriteValue(value));
        }
        return json;
    }
    static void VisitRefs(Map& map, const RefVisitor& visit) {
        for (auto& [key, value] : map) {
            VisitRefsOf(value, visit);
        }
    }
};

template <>
struct Codec<Callbacks> {
    static void Read(Callbacks& callbacks, const JsonReader& from, const Reading& reading);
    static void VisitRefs(Callbacks& callbacks, const RefVisitor& visit);
};

}  // namespace engine
