/*
 * Draws small scenes through the DrawingTest fixture and compares points of the picture with
 * colours that can be worked out by hand. Material and texture files are written into the content
 * and then loaded by name, so reading them is tested together with drawing. LightingTest adds a
 * ground, a sun and a camera that looks down. Settings, globals and quality levels change between
 * pictures, so an expectation holds for the state set just before it.
 */
#include <gmock/gmock.h>

#include "drawing_test.h"
#include "engine/render/lighting.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using MaterialTest = DrawingTest;

TEST_F(MaterialTest, EveryVariantOfEveryShaderCompiles) {
    for (const std::string& name : Assets::Names(typeid(Shader))) {
        if (name.starts_with("include/")) {
            continue;
        }
        const Ref<Shader> shader = Assets::Load<Shader>(name);
        // The four flags take all 16 combinations, while blend, quality and pass cycle by
        // remainder alongside them. For example, bits = 7 gives a textured, shadowed and fogged
        // variant with blend 2.
        for (int bits = 0; bits < 16; ++bits) {
            const ShaderVariant variant{.blend = static_cast<Blend>(bits % 5),
                                        .textured = (bits & 1) != 0,
                                        .shadowed = (bits & 2) != 0,
                                        .fog = (bits & 4) != 0,
                                        .behindWalls = (bits & 8) != 0,
                                        .quality = bits % Rendering::QualityLevelCount,
                                        .pass = bits % shader->PassCount()};
            EXPECT_NE(shader->ProgramFor(variant), nullptr) << name;
        }
    }
}

TEST_F(MaterialTest, AShaderThatFailsLogsOnceAndTheRestIsDrawn) {
    WriteContent("shaders/Broken.glsl", "void main() { nonsense; }");
    AddShape("quad", {0, 0, 5}, 4, Colors::Red, "Broken");
    AddShape("quad", {0, 0, 10}, 4, Colors::Green);
    // Drawing twice tells a failure logged once from one logged for each picture. The broken quad
    // stands in front, so green at the middle means that it drew nothing.
    Picture();
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Green));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("Broken"), HasSubstr("nonsense"))));
}

TEST_F(MaterialTest, AFileWithAMistakeIsRefusedByName) {
    for (const char* json : {R"({"shader": "Nothing"})", R"({"shader": "Lit", "colors": {"_Colour": "#FF0000"}})",
                             R"({"shader": "Lit", "blend": "Milky"})", R"({"shader": "Lit", "shiny": true})",
                             R"({"shader": "Lit", "textures": {"_MainTex": "nothing"}})"}) {
        WriteContent("materials/bad.json", json);
        EXPECT_THAT([] { Assets::Load<Material>("bad"); },
                    testing::ThrowsMessage<Error>(HasSubstr("materials/bad.json")))
            << json;
    }
}

TEST_F(MaterialTest, APictureFileIsDrawnUprightAndFollowsItsOffset) {
    Image image(8, 8);
    image.Fill(Colors::Blue);
    // Pixels 0 to 31 fill rows 4 to 7, which are the upper half, since rows count from the bottom.
    for (int pixel = 0; pixel < 32; ++pixel) {
        image.SetPixel(pixel % 8, 4 + pixel / 8, Colors::Red);
    }
    WriteContent("textures/flag.png", image.EncodePng());
    WriteContent("materials/flag.json", R"({"shader": "Unlit", "textures": {"_MainTex": "flag"}})");
    const Ref<Material> flag = Assets::Load<Material>("flag");
    AddShape("quad", {0, 0, 10}, 20, Colors::White)->SetSharedMaterial(flag);
    EXPECT_TRUE(Shows({0, 5, 10}, Colors::Red));
    // The point y = 5 is three quarters of the way up the quad. The offset makes that 1.25, which
    // repeats as 0.25 and falls in the blue half.
    flag->SetTextureOffset({0, 0.5f});
    EXPECT_TRUE(Shows({0, 5, 10}, Colors::Blue));
}

TEST_F(MaterialTest, AFarPictureShowsTheMeanOfItsPixels) {
    // Columns of white and red, seen at about a third of a pixel to a texel. A chain of smaller pictures that stopped
    // short would draw black.
    for (const auto [width, height] : {std::pair(64, 64), std::pair(48, 3)}) {
        Image image(width, height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                image.SetPixel(x, y, x % 2 == 0 ? Colors::White : Colors::Red);
            }
        }
        const std::string name = fmt::format("stripes{}x{}", width, height);
        WriteContent(fmt::format("textures/{}.png", name), image.EncodePng());
        WriteContent(fmt::format("materials/{}.json", name),
                     fmt::format(R"({{"shader": "Unlit", "textures": {{"_MainTex": "{}"}}}})", name));
        const Ref<MeshRenderer> far = AddShape("quad", {0, 0, 10}, 4, Colors::White);
        far->SetSharedMaterial(Assets::Load<Material>(name));
        EXPECT_TRUE(Shows({0, 0, 10}, {1.0f, 0.5f, 0.5f})) << name;
        // The next size's quad stands in the same place, so this one must be gone before that is
        // drawn.
        DestroyImmediate(&far->Owner());
    }
}

TEST_F(MaterialTest, BlendedSurfacesAreDrawnFromFarToNearAndADecalWinsItsPlane) {
    AddShape("quad", {0, 0, 8}, 2, Colors::Red.WithAlpha(0.5f))->SharedMaterial()->SetOptions({.blend = Blend::Alpha});
    AddShape("quad", {0, 0, 9}, 2, Colors::Green.WithAlpha(0.5f))
        ->SharedMaterial()
        ->SetOptions({.blend = Blend::Alpha});
    AddShape("quad", {0, 0, 10}, 20, Colors::Blue);
    const Ref<Material> hole = AddShape("quad", {5, 0, 10}, 4, Colors::White, "Spot")->SharedMaterial();
    // Over blue (0, 0, 1), green at half gives (0, 0.5, 0.5), and red at half over that gives
    // (0.5, 0.25, 0.25). Red was created first, so blending in order of creation would give other
    // shares.
    EXPECT_TRUE(Shows({0, 0, 10}, {0.5f, 0.25f, 0.25f}));
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::White));
    hole->SetFloat("_Alpha", 1);
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::Blue));
}

TEST_F(MaterialTest, ASilhouetteInAGlobalColourShowsOnlyBehindWalls) {
    RenderSettings::Current().ambientLight = Colors::White;
    AddShape("quad", {-5, 0, 5}, 10, Colors::Blue);
    AddShape("cube", {0, 0, 15}, 10, Colors::Black, "SeeThrough");
    // The wall covers x from -10 to 0 at z = 5, so x = -2 on the cube's front is hidden by it,
    // while x = 2 is in the open.
    EXPECT_TRUE(Shows({-2, 0, 10}, Colors::Blue));
    Rendering::Get().Globals().SetColor("_SeeThroughColor", Colors::Red);
    EXPECT_TRUE(Shows({-2, 0, 10}, Colors::Red));
    EXPECT_TRUE(Shows({2, 0, 10}, Colors::Black));
}

/// White ground seen from above, under red ambient light and a green sun.
class LightingTest : public DrawingTest {
protected:
    LightingTest() {
        camera->Owner().SetPosition({0, 20, 0});
        camera->Owner().SetEulerAngles({90, 0, 0});
        ground->Owner().SetEulerAngles({90, 0, 0});
    }

    Ref<MeshRenderer> ground = AddShape("quad", Vector3(0), 30, Colors::White, "Lit");
    // The light falls at 45 degrees towards +x, so a shadow lies as far along x as its caster is
    // high. Where the sun reaches white ground, its green at intensity 2 joins the ambient red to
    // make full yellow.
    Ref<SceneObject> sun = Spawn(R"({"rotation": [45, 90, 0], "components": {
        "Sun": {"color": "#00FF00", "intensity": 2}, "Lighting": {"ambientLight": "#FF0000"}}})");
};

TEST_F(LightingTest, WhatStandsStillCastsAShadowAwayFromTheSunExceptAtTheLowestQuality) {
    const Ref<MeshRenderer> tower = AddShape("cube", {0, 6, 0}, 3, Colors::White, "Lit");
    tower->SetCastsShadow(true);
    ground->SetCastsShadow(true);
    // The tower spans heights 4.5 to 7.5 and x -1.5 to 1.5, so its shadow on the ground runs from
    // x = 3 to x = 9.
    EXPECT_TRUE(Shows({7, 0, 0}, Colors::Red));
    EXPECT_TRUE(Shows({-7, 0, 0}, Colors::Yellow));
    EXPECT_TRUE(Shows({0, 7.5f, 0}, Colors::Yellow));

    sun->SetEulerAngles({45, -90, 0});
    EXPECT_TRUE(Shows({-7, 0, 0}, Colors::Red));
    Rendering::Get().SetQualityLevel(0);
    EXPECT_TRUE(Shows({-7, 0, 0}, Colors::Yellow));
    Rendering::Get().SetQualityLevel(2);
    // Level 2 comes back first, so that light at this point is due to the missing tower and not to
    // the quality.
    tower->SetEnabled(false);
    EXPECT_TRUE(Shows({-7, 0, 0}, Colors::Yellow));
}

TEST_F(LightingTest, AfterAChangeOfQualityTheProgramsCompiledAgainDrawTheSamePicture) {
    const Ref<MeshRenderer> tower = AddShape("cube", {0, 6, 0}, 3, Colors::White, "Lit");
    tower->SetCastsShadow(true);
    tower->Owner().SetEulerAngles({0, 30, 0});
    Rendering::Get().SetQualityLevel(2);
    const Image first = Picture();
    Rendering::Get().SetQualityLevel(0);
    EXPECT_TRUE(Shows({-7, 0, 0}, Colors::Yellow));
    Rendering::Get().SetQualityLevel(2);
    EXPECT_TRUE(std::ranges::equal(first.Bytes(), Picture().Bytes()));
}

TEST_F(LightingTest, ClearVerticesGlowAtNight) {
    sun->Get<Sun>()->glow = Colors::Blue;
    EXPECT_TRUE(Shows(Vector3(0), Colors::Yellow));
    // Black takes away the ambient light and the sun, which leaves the glow weighted by one minus
    // alpha: half of it here, none for the opaque white above. OwnMesh gives a copy, so the shared
    // quad keeps its colour.
    ground->OwnMesh()->SetColor(Colors::Black.WithAlpha(0.5f));
    EXPECT_TRUE(Shows(Vector3(0), {0, 0, 0.5f}));
}

TEST_F(MaterialTest, EachFogModeHidesItsShareOfASurface) {
    AddShape("quad", {0, 0, 100}, 10, Colors::Red);
    RenderSettings& settings = RenderSettings::Current();
    settings = {
        .fog = true, .fogColor = Colors::Blue, .fogDensity = 0.005f, .fogStartDistance = 50, .fogEndDistance = 250};
    // The quad is 100 away. Linear fog leaves (250 - 100) / (250 - 50) = 0.75 of it. Density times
    // distance is 0.5, so the exponential modes leave e^-0.5 = 0.607 and e^-0.25 = 0.779.
    for (const auto [mode, clarity] :
         {std::pair{FogMode::Linear, 0.75f}, {FogMode::Exponential, 0.607f}, {FogMode::ExponentialSquared, 0.779f}}) {
        settings.fogMode = mode;
        EXPECT_TRUE(HasColor(Picture(), Middle, {clarity, 0, 1 - clarity}, 0.01f));
    }
    settings.fog = false;
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Red));
}

TEST_F(MaterialTest, TheSkyRunsFromHorizonToZenithBehindEverything) {
    // With clouds and the sun's size at zero, the colours sampled below are those of the gradient
    // alone.
    WriteContent("materials/dusk.json", R"({"shader": "Sky", "floats": {"_Clouds": 0, "_SunSize": 0},
        "colors": {"_ZenithColor": "#0000FF", "_HorizonColor": "#FF0000", "_SunColor": "#000000"}})");
    RenderSettings::Current().skybox = Assets::Load<Material>("dusk");
    AddShape("quad", {0, 0, 2900}, 1000, Colors::Green);
    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, {0.5f, 0.99f}, Colors::Blue));
    EXPECT_TRUE(HasColor(picture, {0.1f, 0.49f}, Colors::Red));
    EXPECT_TRUE(HasColor(picture, Middle, Colors::Green));
}

}  // namespace
}  // namespace engine
