/*
 * Reads voices and sounds from JSON into the structures that the synthesiser works from, refusing
 * values outside their range. Small readers each check one kind of value, list readers apply them
 * to elements, and two tables map member names to readers. Voices must be read first, because a
 * layer that names one starts from a copy of it and then overrides single members.
 */
#include "art/sound/recipe.h"

#include "art/driver/recipe_values.h"
#include "engine/base/error.h"
#include "engine/base/json_reader.h"

namespace art::sound {
namespace {

using engine::JsonReader;

constexpr float MostSeconds = 120;
// The least attack and decay, which may not be 0; a hold may.
constexpr float ShortestSeconds = 0.0002f;

// `least` lets a caller raise the lower limit, which `ReadContour` uses to keep its times in
// order.
float ReadSeconds(const JsonReader& json, float least = 0) {
    return ReadFloat(json, least, MostSeconds);
}

float ReadHertz(const JsonReader& json) {
    return ReadFloat(json, 10, 20000);
}

float ReadDecibels(const JsonReader& json) {
    return ReadFloat(json, -60, 0);
}

// `absent` is returned as it is, without a check against the range.
float ReadOptional(const JsonReader& object, std::string_view name, float highest, float absent = 0) {
    const auto member = object.Find(name);
    return member ? ReadFloat(*member, 0, highest) : absent;
}

template <class Read>
auto ReadList(const JsonReader& json, Read read) {
    // The element type is whatever `read` returns, so the same function makes lists of contours,
    // layers or strings.
    std::vector<std::invoke_result_t<Read, JsonReader>> list;
    for (const JsonReader& element : json.Elements()) {
        list.push_back(read(element));
    }
    // Callers can count on at least one element. To have none, a recipe leaves the member out.
    if (list.empty()) {
        json.Fail("the list is empty");
    }
    return list;
}

/// A list, or one value standing for a list of one.
template <class Read>
auto ReadOneOrMore(const JsonReader& json, Read read) {
    return json.Value().IsArray() ? ReadList(json, read) : std::vector{read(json)};
}

/// A list of lists of two numbers.
template <class Record, class ReadFirst, class ReadSecond>
std::vector<Record> ReadPairs(const JsonReader& json, ReadFirst readFirst, ReadSecond readSecond) {
    // Each element must be a pair such as [0.1, 440]. `Record` is filled by position, so its first
    // two fields must match the order of the two readers. A wrong count is reported at the pair,
    // not at the whole list.
    return ReadList(json, [&](const JsonReader& pair) {
        const std::vector<JsonReader> values = pair.Elements();
        if (values.size() != 2) {
            pair.Fail("expected two numbers");
        }
        return Record{readFirst(values[0]), readSecond(values[1])};
    });
}

// A bare number is a frequency that stays constant; otherwise the value is a list of times and
// frequencies.
Contour ReadContour(const JsonReader& json) {
    if (json.Value().IsNumber()) {
        return Contour(ReadHertz(json));
    }
    float latest = 0;
    // Each time becomes the lower limit of the next, so times cannot run backwards: after 0.2 a
    // time of 0.1 is refused. `latest` is captured by reference because the lambda is copied on
    // its way through the list readers.
    const auto readLaterTime = [&](const JsonReader& time) { return latest = ReadSeconds(time, latest); };
    return Contour(ReadPairs<Contour::Point>(json, readLaterTime, ReadHertz));
}

Wave ReadWave(const JsonReader& json) {
    return ReadChoice<Wave>(json, {{"sine", Wave::Sine},
                                   {"triangle", Wave::Triangle},
                                   {"saw", Wave::Saw},
                                   {"square", Wave::Square},
                                   {"noise", Wave::Noise}});
}

std::vector<Partial> ReadPartials(const JsonReader& json) {
    return ReadPairs<Partial>(
        json, [](const JsonReader& ratio) { return ReadFloat(ratio, 0.1f, 50); },
        [](const JsonReader& level) { return ReadFloat(level, 0, 1); });
}

Wobble ReadWobble(const JsonReader& json) {
    json.AllowOnly({"rate", "depth", "sharpness"});
    // Without a "sharpness" the value is 1, not the 0 that `ReadOptional` gives by default.
    return {ReadFloat(json["rate"], 0, 200), ReadFloat(json["depth"], 0, 1), ReadOptional(json, "sharpness", 20, 1)};
}

Scatter ReadScatter(const JsonReader& json) {
    json.AllowOnly({"count", "seconds", "spread", "fade"});
    return {ReadInt(json["count"], 1, 2000), ReadSeconds(json["seconds"]), ReadOptional(json, "spread", 3),
            ReadOptional(json, "fade", 60)};
}

std::vector<Note> ReadNotes(const JsonReader& json) {
    std::string text;
    for (const std::string& line : ReadOneOrMore(json, [](const JsonReader& each) { return each.String(); })) {
        // The space keeps the last note of one line apart from the first of the next: "a b" and
        // "c" become "a b c ".
        text.append(line).append(" ");
    }
    try {
        return ReadScore(text);
    } catch (const engine::Error& error) {
        // The score reader gets bare text and cannot tell where it stood, so its message is raised
        // again at this member.
        json.Fail(error.what());
    }
}

Reverb ReadReverb(const JsonReader& json) {
    json.AllowOnly({"seconds", "mix", "brightness"});
    // `Room` divides by the seconds, so they may not come near 0. An absent brightness keeps the
    // default of the structure.
    Reverb reverb{.seconds = ReadSeconds(json["seconds"], 0.1f), .mix = ReadFloat(json["mix"], 0, 2)};
    if (const auto brightness = json.Find("brightness")) {
        reverb.brightness = ReadHertz(*brightness);
    }
    return reverb;
}

// Maps a member's name to a plain function that stores its value, so the lambdas in the tables
// cannot capture anything.
template <class Record>
using MemberReaders = std::map<std::string_view, void (*)(Record&, const JsonReader&)>;

// Serves named voices and layers alike: a member added here can be written in both. Members that
// do not appear in a recipe keep the value they had, be it the default or that of the named voice.
const MemberReaders<Voice> VoiceMembers{
    {"wave", [](Voice& voice, const JsonReader& json) { voice.wave = ReadWave(json); }},
    {"pitch", [](Voice& voice, const JsonReader& json) { voice.pitch = ReadContour(json); }},
    {"partials", [](Voice& voice, const JsonReader& json) { voice.partials = ReadPartials(json); }},
    {"damping", [](Voice& voice, const JsonReader& json) { voice.damping = ReadFloat(json, 0, 100); }},
    {"roughness", [](Voice& voice, const JsonReader& json) { voice.roughness = ReadFloat(json, 0, 0.5f); }},
    {"breath", [](Voice& voice, const JsonReader& json) { voice.breath = ReadFloat(json, 0, 10); }},
    {"vibrato", [](Voice& voice, const JsonReader& json) { voice.vibrato = ReadWobble(json); }},
    {"tremolo", [](Voice& voice, const JsonReader& json) { voice.tremolo = ReadWobble(json); }},
    {"lowPass", [](Voice& voice, const JsonReader& json) { voice.lowPass = ReadContour(json); }},
    {"highPass", [](Voice& voice, const JsonReader& json) { voice.highPass = ReadContour(json); }},
    {"bandPass", [](Voice& voice, const JsonReader& json) { voice.bandPass = ReadContour(json); }},
    {"resonance", [](Voice& voice, const JsonReader& json) { voice.resonance = ReadFloat(json, 0.1f, 100); }},
    {"formants", [](Voice& voice, const JsonReader& json) { voice.formants = ReadList(json, ReadContour); }},
    {"attack", [](Voice& voice, const JsonReader& json) { voice.attack = ReadSeconds(json, ShortestSeconds); }},
    {"hold", [](Voice& voice, const JsonReader& json) { voice.hold = ReadSeconds(json); }},
    {"decay", [](Voice& voice, const JsonReader& json) { voice.decay = ReadSeconds(json, ShortestSeconds); }},
};

std::vector<double> ReadTimes(const JsonReader& json) {
    return ReadOneOrMore(json, [](const JsonReader& time) -> double { return ReadSeconds(time); });
}

// Holds what belongs to the layer itself. "voice" is not here because `ReadLayer` has to deal with
// it before any other member. Gains end at 0 dB, so a layer can be turned down but not up.
const MemberReaders<Layer> LayerMembers{
    {"gain", [](Layer& layer, const JsonReader& json) { layer.gain = ReadDecibels(json); }},
    {"pan", [](Layer& layer, const JsonReader& json) { layer.pan = ReadFloat(json, -1, 1); }},
    {"transpose", [](Layer& layer, const JsonReader& json) { layer.transpose = ReadFloat(json, 0.1f, 10); }},
    {"drone", [](Layer& layer, const JsonReader& json) { layer.drone = json.Bool(); }},
    {"at", [](Layer& layer, const JsonReader& json) { layer.at = ReadTimes(json); }},
    {"notes", [](Layer& layer, const JsonReader& json) { layer.notes = ReadNotes(json); }},
    {"step", [](Layer& layer, const JsonReader& json) { layer.step = ReadSeconds(json); }},
    {"scatter", [](Layer& layer, const JsonReader& json) { layer.scatter = ReadScatter(json); }},
};

void ReadVoiceMember(Voice& voice, const JsonReader& member) {
    const auto reader = VoiceMembers.find(member.Name());
    if (reader == VoiceMembers.end()) {
        // Catches misspelt names for layers as well, which pass on here whatever they do not know.
        member.Fail("unknown member");
    }
    reader->second(voice, member);
}

Layer ReadLayer(const JsonReader& json, const Voices& voices, bool loop) {
    Layer layer;
    // Read ahead of the loop because the assignment replaces the whole voice. A layer with "decay"
    // written before "voice" therefore still keeps its own decay. Without a name the layer starts
    // from a default voice.
    if (const auto name = json.Find("voice")) {
        if (!voices.contains(name->String())) {
            name->Fail("unknown voice \"" + name->String() + "\"");
        }
        // A copy, so the overrides below do not reach other layers that use the same voice.
        layer.voice = voices.at(name->String());
    }
    for (const JsonReader& member : json.Members()) {
        // The layer's table is asked first and would win if a name stood in both.
        if (const auto reader = LayerMembers.find(member.Name()); reader != LayerMembers.end()) {
            reader->second(layer, member);
        } else if (member.Name() != "voice") {
            ReadVoiceMember(layer.voice, member);
        }
    }
    // Checked after the loop, when `drone` has its final value wherever it stood among the
    // members.
    if (layer.drone && !loop) {
        json.Fail("only a loop can have a drone");
    }
    return layer;
}

}  // namespace

Voices ReadVoices(const JsonReader& json) {
    Voices voices;
    for (const JsonReader& named : json.Members()) {
        // Creates a default voice under this name, which the members then change. A voice cannot
        // build on another one, since "voice" is not a voice member and is refused.
        Voice& voice = voices[std::string(named.Name())];
        for (const JsonReader& member : named.Members()) {
            ReadVoiceMember(voice, member);
        }
    }
    return voices;
}

Recipe ReadRecipe(const JsonReader& json, const Voices& voices) {
    json.AllowOnly({"seconds", "loudness", "loop", "stereo", "variants", "layers", "saturation", "echoes", "reverb"});
    Recipe recipe;
    recipe.seconds = ReadSeconds(json["seconds"], 0.01f);
    recipe.loudness = ReadDecibels(json["loudness"]);
    // Must be read before the layers, whose reader looks at `recipe.loop` to decide whether a
    // drone is allowed.
    recipe.loop = BoolOr(json, "loop", false);
    recipe.stereo = BoolOr(json, "stereo", false);
    recipe.saturation = ReadOptional(json, "saturation", 20);
    recipe.layers =
        ReadList(json["layers"], [&](const JsonReader& layer) { return ReadLayer(layer, voices, recipe.loop); });
    if (const auto variants = json.Find("variants")) {
        // Left at the default of 1 when absent, which gives a single file without a number.
        recipe.variants = ReadInt(*variants, 1, 9);
    }
    if (const auto echoes = json.Find("echoes")) {
        // Wrapped in a lambda because `ReadSeconds` has a default argument, which is lost when a
        // function is passed by its name.
        const auto readDelay = [](const JsonReader& delay) { return ReadSeconds(delay); };
        // The pair fills `delay` and `gain` in that order: [0.3, -12] is a return after 0.3 s at
        // -12 dB.
        recipe.echoes = ReadPairs<Echo>(*echoes, readDelay, ReadDecibels);
    }
    if (const auto reverb = json.Find("reverb")) {
        recipe.reverb = ReadReverb(*reverb);
    }
    return recipe;
}

}  // namespace art::sound
