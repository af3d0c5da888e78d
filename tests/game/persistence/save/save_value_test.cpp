/*
 * Checks save values on three levels: reading a value as another kind, the bytes an object is
 * encoded to and decoded from, and the forms in which dates, spans, vectors and enumerations are
 * stored. Bytes are written as hex, which `Bytes` and `Decode` turn into input. Reading a value as
 * the wrong kind gives a default, while bytes that cannot be decoded raise an error.
 */
#include "game/persistence/save/save_value.h"

#include <cmath>

#include "engine/base/encoding.h"
#include "game/persistence/save/save_encoding.h"
#include "game/persistence/save/save_utils.h"
#include "support/errors.h"

namespace quorrel::Ovix::Core {
namespace {

using engine::DateTime;
using engine::TimeSpan;

enum class Fruit { Apple, Pear };

std::string Bytes(std::string hex) {
    std::erase(hex, ' ');
    return engine::FromHex(hex).value();
}

SaveObject Decode(const std::string& hex) {
    return DecodeSaveObject(Bytes(hex));
}

std::string Repeat(const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(SaveValue, ReadingAsAnotherKindNeverFails) {
    EXPECT_EQ(SaveValue(3.9).AsInt(), 3);
    EXPECT_EQ(SaveValue(-3.9).AsLong(), -3);
    EXPECT_EQ(SaveValue(1e300).AsInt(), INT32_MAX);
    EXPECT_EQ(SaveValue(std::nan("")).AsLong(), 0);
    EXPECT_EQ(SaveValue("7").AsInt(), 0);
    EXPECT_FALSE(SaveValue(1).AsBool());
    EXPECT_EQ(SaveValue(true).AsObject()["a"].AsObject()["b"].AsString(), "");
}

TEST(SaveValue, KeysKeepTheirFirstPlaceAndAbsentValuesAreNotWritten) {
    SaveObject object;
    object.Set(Fruit::Pear, 1);
    object.Set("gone", {});
    object.Set("list", SaveArray({SaveValue(), true}));
    object.Set("Pear", false);
    // A key set to an absent value is still there, so the absent value is returned and not the
    // fallback, yet the encoding counts and writes only the other two keys.
    EXPECT_TRUE(object.Get("gone", 5).IsAbsent());
    EXPECT_EQ(object.Get("never", 5).AsInt(), 5);
    EXPECT_EQ(EncodeSaveObject(object), Bytes("02000000 04506561720500 046c6973740201000000 0501"));
}

TEST(SaveValue, LongTextsSurviveBase64) {
    SaveObject object;
    // Lengths are stored in groups of seven bits: 127 is the last to fit one byte, 128 needs two
    // and 20000 three.
    for (const int length : {0, 127, 128, 20000}) {
        object.Set(std::string(length, 'k'), std::string(length, 'v'));
    }
    EXPECT_EQ(SaveObject::FromBase64String(object.ToBase64String()), object);
    EXPECT_EQ(SaveObject::FromBase64String(""), std::nullopt);
    EXPECT_ERROR(SaveObject::FromBase64String("not base64!"), "Base64");
}

TEST(SaveValue, OddButWellFormedBytesAreRead) {
    // A count of -1 reads as empty. Next, $-1 stays a plain key and is no reference, a flag byte
    // of 2 is true, and bytes after the last entry are ignored.
    EXPECT_EQ(Decode("ffffffff"), SaveObject());
    EXPECT_TRUE(Decode("01000000 03242d310502 ffff")["$-1"].AsBool());
    // The second key is "$ +0", which repeats the first.
    EXPECT_EQ(Decode("02000000 016b0500 0424202b300501"), SaveObject({{"k", true}}));
}

TEST(SaveValue, HostileBytesAreRefused) {
    // One key of 196,608 bytes, then 1,000 small objects that each name it by $0: about 200 KB of
    // input would grow to nearly 200 MB of keys.
    const std::string longKeyNamedOften =
        "01000000 80800c" + Repeat("6b", 196608) + "02ffffff7f" + Repeat("01010000000224300500", 1000);
    const std::pair<std::string, std::string> cases[] = {
        {"", "cut short"},
        {"ffffff7f 016b0501", "cut short"},
        {"01000000 016b03ffffffff07", "cut short"},
        {"01000000 ffffffffff01", "text length"},
        {"01000000 016b00", "unknown kind"},
        {"01000000 016b06", "unknown kind"},
        {"01000000 0224370501", "refers to key 7"},
        {"01000000 03242d320501", "refers to key -2"},
        {"01000000 016b" + Repeat("0201000000", 100000), "too deep"},
        {longKeyNamedOften, "too large"},
    };
    for (const auto& [hex, problem] : cases) {
        EXPECT_ERROR(Decode(hex), problem);
    }
}

TEST(SaveUtils, DatesAreStoredInUtcToTheMillisecond) {
    const DateTime date = DateTime(2024, 2, 29, 23, 59, 58, engine::DateTimeKind::Utc).AddMilliseconds(7);
    // 9999 ticks are one short of a millisecond and are dropped.
    const SaveArray saved = SaveUtils::SaveDateTime(date + TimeSpan::FromTicks(9999));
    EXPECT_EQ(saved, SaveArray({2024, 2, 29, 23, 59, 58, 7}));
    EXPECT_EQ(SaveUtils::LoadDateTime(saved, {}), date);
    EXPECT_EQ(SaveUtils::LoadDateTime(saved, {}).Kind(), engine::DateTimeKind::Utc);
    // A plain number is taken as ticks, and a text gives the fallback; an array that is too short
    // or names an impossible day raises an error.
    EXPECT_EQ(SaveUtils::LoadDateTime(5000, {}).Ticks(), 5000);
    EXPECT_EQ(SaveUtils::LoadDateTime("2024", date), date);
    EXPECT_ERROR(SaveUtils::SaveDateTime(date.ToLocalTime()), "DateTime should be UTC");
    EXPECT_THROW(SaveUtils::LoadDateTime(SaveArray({2024, 2, 29}), {}), engine::Error);
    EXPECT_THROW(SaveUtils::LoadDateTime(SaveArray({2023, 2, 29, 0, 0, 0, 0}), {}), engine::Error);
}

TEST(SaveUtils, SpansVectorsAndEnumerationsLoadFromEachOfTheirForms) {
    EXPECT_EQ(SaveUtils::SaveTimeSpan(TimeSpan::FromHours(-25.5)), SaveArray({-1, -1, -30, 0, 0}));
    EXPECT_EQ(SaveUtils::LoadTimeSpan(SaveArray({0, 25, 0, 0, 1500})), TimeSpan::FromSeconds(90001.5));
    EXPECT_EQ(SaveUtils::LoadTimeSpan(42).Ticks(), 42);
    EXPECT_EQ(SaveUtils::LoadVector3(SaveUtils::SaveVector3({1, 0.1f, -3})), engine::Vector3(1, 0.1f, -3));
    EXPECT_EQ(SaveUtils::LoadEnum<Fruit>(SaveUtils::SaveEnum(Fruit::Pear)), Fruit::Pear);
    // 9 has no name in Fruit but still comes back as it was. A plain number is not a stored form
    // and gives Apple, even though 1 is Pear's value.
    EXPECT_EQ(SaveUtils::LoadEnum<Fruit>(SaveUtils::SaveEnum(Fruit{9})), Fruit{9});
    EXPECT_EQ(SaveUtils::LoadEnum<Fruit>(1), Fruit::Apple);
    EXPECT_ERROR(SaveUtils::LoadEnum<Fruit>("pear"), "pear");
}

}  // namespace
}  // namespace quorrel::Ovix::Core
