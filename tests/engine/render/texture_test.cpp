/*
 * Draws textures on a quad to compare the colour shown, and loads PNG files written as content to
 * compare their pixels and errors. Pictures are generated and encoded here, and some are spoiled:
 * cut short, or whole with pixels that cannot be inflated. The second kind passes an ordinary load
 * and fails at Pixels. Decoding ahead, by name through TexturesAhead or on a loaded texture, must
 * not change what is shown, and its failures surface later, at the load or at Pixels.
 */
#include "engine/render/texture.h"

#include <gmock/gmock.h>

#include "drawing_test.h"
#include "engine/assets/content_check.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using TextureTest = DrawingTest;

/// Red in the even columns and green in the even rows, so that every smaller level is an even olive.
Image Stripes(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, Color(x % 2 == 0 ? 1.0f : 0.0f, y % 2 == 0 ? 1.0f : 0.0f, 0.0f));
        }
    }
    return image;
}

Image Noise(int width, int height, uint32_t seed) {
    Image image(width, height);
    for (uint8_t& byte : image.Bytes()) {
        // The unsigned product wraps, so a seed gives the same bytes on every run. Bits 16 to 23
        // are taken because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    return image;
}

/// Whole to its closing chunk, but with pixels that cannot be inflated.
std::string Garbled(std::string png) {
    // Skips the four letters of the chunk type and the two bytes of the zlib header. A first byte
    // of 0xFF then asks for block type 3, which deflate reserves, so inflating fails although no
    // chunk has moved.
    return png.replace(png.find("IDAT") + 6, 4, "\xFF\xFF\xFF\xFF");
}

TEST_F(TextureTest, DrawnSmallItShowsTheMeanOfItsPixels) {
    // Widths whose smaller levels are even all the way down, and one that turns odd on the way.
    for (const int width : {64, 66}) {
        const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 1.5f, Colors::White);
        quad->SharedMaterial()->SetMainTexture(Assets::Create<Texture>(Stripes(width, 64), Sampling{.mipmaps = true}));
        EXPECT_TRUE(Shows({0, 0, 10}, Color(0.5f, 0.5f, 0.0f))) << width;
        // Destruction waits for the frame below; without it the old quad would still stand where
        // the next width's quad is drawn.
        Destroy(&quad->Owner());
        RunFrames();
    }
}

TEST_F(TextureTest, OneWhosePixelsItsOwnerKeepsShowsWhatItIsHanded) {
    const Ref<Texture> texture = Assets::Create<Texture>(4, 4, PixelFormat::Rgba8);
    const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 1.5f, Colors::White);
    quad->SharedMaterial()->SetMainTexture(texture);
    Image pixels(4, 4);
    for (const Color& color : {Color(1.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f)}) {
        // The second colour goes into a texture that has been drawn already, so an update has to
        // reach the screen after the first use too.
        pixels.Fill(color);
        texture->Update({0, 0, 4, 4}, pixels.Bytes());
        EXPECT_TRUE(Shows({0, 0, 10}, color));
    }
    EXPECT_THAT([&] { texture->Update({2, 2, 4, 4}, pixels.Bytes()); }, ThrowsMessage<Error>(HasSubstr("do not fit")));
    EXPECT_THROW(texture->Pixels(), Error);
}

TEST_F(TextureTest, TakesThePictureDecodedAheadOnlyFromTheSameFile) {
    const std::string first = Noise(8, 4, 1).EncodePng();
    const std::string second = Noise(8, 4, 2).EncodePng();
    WriteContent("textures/Noise.png", first);
    WriteContent("textures/Changed.png", first);
    WriteContent("textures/Torn.png", first.substr(0, first.size() / 2));
    WriteContent("textures/Garbled.png", Garbled(first));
    TexturesAhead ahead;
    // Asking twice, for damaged files or for one that does not exist must not throw here.
    for (const std::string_view name : {"Noise", "Changed", "Torn", "Garbled", "Noise", "Missing"}) {
        ahead.Decode(name);
    }
    // Both pictures are 8 by 4, so the size cannot tell that the one decoded ahead is out of date.
    WriteContent("textures/Changed.png", second);

    EXPECT_TRUE(
        std::ranges::equal(Assets::Load<Texture>("Noise")->Pixels().Bytes(), Image::Decode(first, "first").Bytes()));
    EXPECT_TRUE(std::ranges::equal(Assets::Load<Texture>("Changed")->Pixels().Bytes(),
                                   Image::Decode(second, "second").Bytes()));
    EXPECT_THAT([] { Assets::Load<Texture>("Torn"); },
                ThrowsMessage<Error>(HasSubstr("textures/Torn.png: the picture is damaged")));
    // Failed ahead, so decoded again as it loads, where it fails as it would have.
    EXPECT_THAT([] { Assets::Load<Texture>("Garbled"); },
                ThrowsMessage<Error>(HasSubstr("textures/Garbled.png: the picture is damaged")));
    // Already loaded: nothing to decode.
    ahead.Decode("Noise");
}

TEST_F(TextureTest, AFilesPictureIsDecodedWhenFirstDrawnAndTheContentCheckDecodesEachOne) {
    Image red(4, 4);
    red.Fill(Colors::Red);
    WriteContent("textures/Red.png", red.EncodePng());
    WriteContent("textures/Damaged.png", Garbled(Noise(8, 4, 3).EncodePng()));

    const Ref<Texture> broken = Assets::Load<Texture>("Damaged");
    // The size is known although the pixels cannot be decoded.
    EXPECT_EQ(broken->Size(), Vector2(8, 4));
    EXPECT_THAT([&] { broken->Pixels(); }, ThrowsMessage<Error>(HasSubstr("textures/Damaged.png")));
    const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 1.5f, Colors::White);
    quad->SharedMaterial()->SetMainTexture(Assets::Load<Texture>("Red"));
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Red));

    options.folders.content = {};
    Reboot();
    // Loading alone would not reveal Damaged.png, so the check has to decode it.
    const std::vector<std::string> problems = ContentCheck::Run().problems;
    EXPECT_THAT(problems, testing::Contains(HasSubstr("textures/Damaged.png: the picture is damaged")));
    EXPECT_THAT(problems, testing::Each(testing::Not(HasSubstr("Red.png"))));
    TakeErrors();
}

TEST_F(TextureTest, APictureDecodedAheadIsTheOneDrawnAndFailsWhereItIsNeeded) {
    Image red(4, 4);
    red.Fill(Colors::Red);
    WriteContent("textures/Red.png", red.EncodePng());
    WriteContent("textures/Replaced.png", red.EncodePng());
    WriteContent("textures/Damaged.png", Garbled(Noise(8, 4, 3).EncodePng()));
    const Ref<Texture> shown = Assets::Load<Texture>("Red");
    const Ref<Texture> replaced = Assets::Load<Texture>("Replaced");
    const Ref<Texture> broken = Assets::Load<Texture>("Damaged");
    for (const Ref<Texture>& texture : {shown, replaced, broken}) {
        texture->DecodeAhead();
    }
    Image green(2, 2);
    green.Fill(Colors::Green);
    // The red picture decoded ahead must not replace this green one, whichever is ready first. The
    // size changes as well, from 4 by 4 to 2 by 2.
    replaced->SetPixels(green);

    const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 1.5f, Colors::White);
    quad->SharedMaterial()->SetMainTexture(shown);
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Red));
    quad->SharedMaterial()->SetMainTexture(replaced);
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Green));
    EXPECT_THAT([&] { broken->Pixels(); },
                ThrowsMessage<Error>(HasSubstr("textures/Damaged.png: the picture is damaged")));
    // Drawn already: there is nothing to decode, and what was drawn stays.
    shown->DecodeAhead();
    quad->SharedMaterial()->SetMainTexture(shown);
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Red));
}

}  // namespace
}  // namespace engine
