/*
 * Renders small scenes and compares pixels, draw counts or hook calls with values worked out by
 * hand. The fixture's camera has a 90 degree field of view, so at depth 10 the picture's height
 * spans 20 units; the expected positions fit a picture of 160 by 120, hence 6 pixels per unit
 * there. A test sets up shapes and cameras, then takes a Picture, whose frame runs the hooks,
 * effects and overlays attached before it. Tests that drop the window look at hooks, visibility
 * and animation instead. Two small effects record what an effect is handed and what becomes of its
 * output.
 */
#include "drawing_test.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/canvas.h"
#include "engine/render/image_effects.h"
#include "engine/render/photograph.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

using CameraTest = DrawingTest;

/// Keeps what it was given to read, and fills its destination with a copy of it unless that is the same picture.
class Reader : public ImageEffect {
public:
    static void Describe(Type<Reader>&) {}

    // The pixels are read before the Blit, so `seen` holds the input as it arrived. The copy is
    // skipped for a shared texture because sampling a texture while drawing into it has no defined
    // result.
    void Apply(RenderTexture& source, const RenderTarget& destination) override {
        read = &source;
        seen = source.ReadPixels();
        if (&source != destination.texture) {
            Blit(source, destination);
        }
    }
    // Answers from a field, so that a test can withdraw the promise while Apply goes on doing the
    // same work.
    bool LeavesPicture() const override { return leaves; }

    bool leaves = true;
    // Serves to compare addresses after the frame, not to read through: nothing here keeps that
    // texture alive.
    RenderTexture* read = nullptr;
    Image seen{1, 1};
};

/// Fills its destination with one colour.
class Filler : public ImageEffect {
public:
    static void Describe(Type<Filler>&) {}

    void Apply(RenderTexture&, const RenderTarget& destination) override {
        // Made at the first Apply and then held by the Ref for later frames. One pixel is enough,
        // as Blit stretches it over the whole destination.
        if (!_colour) {
            Image pixel(1, 1);
            pixel.SetPixel(0, 0, Colors::Green);
            _colour = Assets::Create<Texture>(pixel);
        }
        Blit(*_colour, destination);
    }

private:
    Ref<Texture> _colour;
};

// Constructed before main runs, so both types are registered by the time a test adds one to a
// camera.
const Registered<Reader, Filler> registered;

// The red quad's centre lies 5 units right and up, 30 pixels each way from the middle: (80 + 30) /
// 160 is 0.69 and (60 + 30) / 120 is 0.75. Its mirror image at 0.31 must stay black, which catches
// a flipped x axis.
TEST_F(CameraTest, RightIsRightUpIsUpAndTheNearerSurfaceWinsAtEveryQuality) {
    AddShape("quad", {5, 5, 10}, 4, Colors::Red);
    AddShape("cube", {0, 0, 10}, 2, Colors::Green);
    // Added last but farthest away, so drawing in order of creation would put it over the cube. It
    // reaches 18 pixels from the middle and the cube about 7, so a point 12 pixels below the
    // middle (0.4) shows blue.
    AddShape("quad", {0, 0, 20}, 12, Colors::Blue);
    for (int level = 0; level < Rendering::QualityLevelCount; ++level) {
        Rendering::Get().SetQualityLevel(level);
        const Image picture = Picture();
        EXPECT_TRUE(HasColor(picture, {0.69f, 0.75f}, Colors::Red));
        EXPECT_TRUE(HasColor(picture, {0.31f, 0.75f}, Colors::Black));
        EXPECT_TRUE(HasColor(picture, Middle, Colors::Green));
        EXPECT_TRUE(HasColor(picture, {0.5f, 0.4f}, Colors::Blue));
    }
}

TEST_F(CameraTest, OnlyTheHighestQualityHasSmoothEdges) {
    // The turn gives slanted edges, which cross pixels partway; edges in line with the pixel grid
    // could leave no grey to count even when smoothed.
    AddShape("quad", {0, 0, 10}, 8, Colors::White)->Owner().SetEulerAngles({0, 0, 20});
    const auto greyPixels = [&](int level) {
        Rendering::Get().SetQualityLevel(level);
        const Image picture = Picture();
        // White over black gives greys with three equal colour bytes, so dividing by 3 turns bytes
        // into pixels. The limits of 30 and 225 leave out values that are nearly black or white.
        return std::ranges::count_if(picture.Bytes(), [](uint8_t byte) { return byte > 30 && byte < 225; }) / 3;
    };
    EXPECT_GT(greyPixels(2), 80);
    EXPECT_EQ(greyPixels(1), 0);
}

// The point is 2 right, 3 down and 10 ahead in the camera's own space, so it stays 12 pixels right
// of the viewport's centre and at 60 - 18 = 42 upwards, however the camera is placed and turned.
TEST_F(CameraTest, ScreenPointsAndRaysHonourViewportsNarrowerAndWiderThanTheScreen) {
    camera->Owner().SetPosition({3, 2, 1});
    camera->Owner().SetEulerAngles({10, 30, 0});
    const Vector3 point = camera->Owner().TransformPoint({2, -3, 10});
    AddShape("sphere", point, 1, Colors::Red);
    // The viewports differ in width but keep the full height, so the scale stays at 6 pixels per
    // unit and only the centre moves: x is 80 + 12, then 104 + 12, then 56 + 12. The last one
    // begins left of the screen and ends beyond its right edge.
    for (const Rect viewport : {Rect{0, 0, 1, 1}, Rect{0.4f, 0, 0.5f, 1}, Rect{-0.4f, 0, 1.5f, 1}}) {
        camera->SetViewport(viewport);
        const Vector3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(onScreen.x, (viewport.x + viewport.width / 2) * Width + 12, 0.01f);
        EXPECT_NEAR(onScreen.y, 42, 0.01f);
        EXPECT_TRUE(HasColor(Picture(), Vector2(onScreen) / Vector2(Width, Height), Colors::Red));
        const Ray ray = camera->ScreenPointToRay(onScreen);
        // The distance is measured from the ray's own origin, so the check holds wherever along
        // the line of sight the ray begins.
        EXPECT_LT(Distance(ray.GetPoint(Distance(ray.origin, point)), point), 1e-3f);
    }
    // A point behind the camera still projects to some x and y, so the sign of z is what tells
    // callers to ignore it.
    EXPECT_LT(camera->WorldToScreenPoint(camera->Owner().TransformPoint(Axis::Back)).z, 0);
}

// The two surfaces are 4 millimetres apart at 300 metres, which a depth buffer with too little
// precision far away would mix up. The last check makes sure that this precision was not gained by
// pushing the near limit out past half a metre.
TEST_F(CameraTest, AScopeKeepsSurfacesApartAt300MetresAndStillShowsWhatIsClose) {
    camera->SetFieldOfView(3.0f);
    AddShape("quad", {0, 0, 300}, 40, Colors::Green);
    AddShape("quad", {0, 0, 300.004f}, 40, Colors::Red);
    // Slight turns change the depth from pixel to pixel, so a lucky rounding for surfaces facing
    // the camera squarely cannot pass the test alone. The diagonal samples every row, and the
    // quads are large enough to fill the view at each turn.
    for (const float turn : {0.0f, 0.37f, 0.81f}) {
        camera->Owner().SetEulerAngles({turn, turn, 0});
        const Image picture = Picture();
        for (int y = 0; y < Height; ++y) {
            ASSERT_EQ(picture.Pixel(y, y), Colors::Green) << turn;
        }
    }
    // Placed through the camera's transform, since the camera still has the last turn from the
    // loop.
    const Vector3 wall = camera->Owner().TransformPoint({0, 0, 0.5f});
    AddShape("quad", wall, 100, Colors::Blue);
    EXPECT_TRUE(Shows(wall, Colors::Blue));
}

// Green is ten times as far away as red, yet must show in the middle: the weapon camera draws
// later and clears depth but not colour, so red no longer hides it and remains visible around it.
TEST_F(CameraTest, CamerasStackByDepthEachWithItsOwnLayersAndViewport) {
    AddShape("quad", {0, 0, 5}, 40, Colors::Red);
    AddShape("quad", {0, 0, 50}, 20, Colors::Green)->Owner().SetLayer(4);
    camera->SetCullingMask(~LayerMask::Only(4));
    const Ref<Camera> weapon = AddCamera();
    weapon->SetCullingMask(LayerMask::Only(4));
    weapon->SetClear(ClearMode::Depth);
    weapon->SetDepth(1);
    const Ref<Camera> inset = AddCamera();
    // With an empty mask this camera draws no shapes, so its viewport shows its background and
    // nothing else.
    inset->SetCullingMask({});
    inset->SetBackgroundColor(Colors::Blue);
    inset->SetViewport({0, 0, 0.25f, 0.25f});
    inset->SetDepth(2);

    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, Middle, Colors::Green));
    EXPECT_TRUE(HasColor(picture, {0.9f, 0.9f}, Colors::Red));
    EXPECT_TRUE(HasColor(picture, {0.1f, 0.1f}, Colors::Blue));
    // Now the weapon camera comes first, and the main camera, which clears colour as well, paints
    // over it.
    weapon->SetDepth(-1);
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Red));
}

// The same scene is drawn with and without the cover's areas. Outside them the two pictures must
// be equal; inside, the earlier cameras' work must be missing, while that of the camera above
// remains.
TEST_F(CameraTest, WhatALaterCameraCoversOpaquelyIsLeftOutByThoseBeforeItBeyondAMarginUnlessItIsSmall) {
    AddShape("quad", {0, 0, 10}, 40, Colors::Green);
    // Straddles the edge of the cover at the middle of the screen, so its slanted outline is
    // compared right where leaving out begins.
    AddShape("cube", {0, 0, 8}, 3, Colors::Red)->Owner().SetEulerAngles({0, 0, 20});
    // Wholly under the cover, so not even sent to be drawn.
    AddShape("cube", {-8, 4, 10}, 1, Colors::Yellow);
    camera->SetCullingMask(~LayerMask::Only(4));
    const Ref<Camera> cover = AddCamera();
    // This camera clears nothing and draws nothing, so it changes no pixel itself. All it
    // contributes is the list of areas from its hook, which lets the test see what the others left
    // out.
    cover->SetOrthographic(true);
    cover->SetCullingMask({});
    cover->SetClear(ClearMode::Nothing);
    cover->SetDepth(1);
    // The hook reads this by reference in each frame, so one subscription serves both pictures.
    bool covering = false;
    cover->Covers.Add([&](std::vector<PixelRect>& areas) {
        if (covering) {
            areas.push_back({0, 0, Width / 2, Height});
            // Too small to be worth leaving out: what it covers is drawn, and then covered.
            areas.push_back({Width / 2 + 20, 20, 40, 30});
        }
    });
    // Drawn after the cover, so not left out.
    AddShape("quad", {-8, 0, 10}, 2, Colors::Blue)->Owner().SetLayer(4);
    const Ref<Camera> above = AddCamera();
    above->SetOrthographic(true);
    // Half the height of the view, so this camera too shows 6 pixels per unit, and the blue quad
    // of 2 units measures 12 by 12. Centred on x = 80 - 48 = 32 and y = 60, it is clear of the
    // margin.
    above->SetOrthographicSize(10);
    above->SetCullingMask(LayerMask::Only(4));
    above->SetClear(ClearMode::Depth);
    above->SetDepth(2);

    // The cameras before the cover still draw its edge, as far as the smoothing of what shows beside it reads.
    const PixelRect left{6, 6, Width / 2 - 12, Height - 12};
    const auto isLeftOut = [&](int x, int y) {
        return x >= left.x && x < left.x + left.width && y >= left.y && y < left.y + left.height;
    };
    // Level 1 has hard edges and level 2 smooth ones, and the number of draws expected below
    // depends on it.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Rendering::Get().SetQualityLevel(level);
        covering = false;
        const Image whole = Picture();
        const int wholeDraws = Rendering::Get().LastDrawCount().draws;
        covering = true;
        // One draw fewer for the yellow cube. At level 2 the smoothing pass also becomes four
        // strips, three more than before, so the total is wholeDraws + 2.
        const Image covered = Picture();
        // Smooth edges are laid in four strips around what is left out, in place of one.
        EXPECT_EQ(Rendering::Get().LastDrawCount().draws, wholeDraws - 1 + (level == 2 ? 3 : 0));
        int shownAsBefore = 0;
        int blue = 0;
        int leftOut = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const Color drawn = covered.Pixel(x, y);
                // Each pixel falls into one group: the right half, which must not change, even
                // under the small area; the blue quad; or the part left out. Pixels in the margin
                // belong to none and are not checked, as how much of the edge is drawn there is
                // not fixed.
                if (x >= Width / 2) {
                    shownAsBefore += drawn == whole.Pixel(x, y);
                } else if (whole.Pixel(x, y).b > 0.5f) {
                    blue += drawn == whole.Pixel(x, y);
                } else if (isLeftOut(x, y)) {
                    leftOut += drawn == Colors::Black;
                }
            }
        }
        EXPECT_EQ(shownAsBefore, Width / 2 * Height);
        // The blue square, 12 pixels wide, lies within what is left out.
        EXPECT_EQ(blue, 12 * 12);
        // What is left out keeps the clear of the cameras behind, smooth edges or not.
        EXPECT_EQ(leftOut, left.width * left.height - 12 * 12);
    }
}

// The red quad fills only the upper half of the lens's view, so a texture stored upside down would
// swap the two colours checked at the end.
TEST_F(CameraTest, AOneOffRenderStaysInItsTextureTheRightWayUp) {
    const Ref<MeshRenderer> subject = AddShape("quad", {0, 5, 10}, 10, Colors::Red);
    const Ref<Camera> lens = AddCamera();
    // Disabled, the lens takes no part in ordinary frames, and Render is what draws it. Otherwise
    // the later pictures would draw its texture again, without the red quad.
    lens->SetEnabled(false);
    lens->SetBackgroundColor(Colors::Blue);
    lens->SetTargetTexture(Assets::Create<RenderTexture>(32, 32, RenderTextureOptions{.samples = 4}));
    lens->Render();

    // Removed at once, so that any red seen afterwards can come only from the texture.
    DestroyImmediate(&subject->Owner());
    AddShape("quad", {0, 0, 10}, 20, Colors::White)->SharedMaterial()->SetMainTexture(lens->TargetTexture());
    EXPECT_TRUE(Shows({0, 5, 10}, Colors::Red));
    EXPECT_TRUE(Shows({0, -5, 10}, Colors::Blue));
}

// The follower is given no depth, angle or field of view of its own. What it shows must come from
// the leader, including a place in the order directly before it, after the camera at depth 2.
TEST_F(CameraTest, AFollowerDrawsWhatItsLeaderSeesRightBeforeItAndOnlyWhileItIsOn) {
    AddShape("sphere", {4, 2, 20}, 3, Colors::Red);
    const Ref<Camera> leader = AddCamera();
    leader->SetTargetTexture(Assets::Create<RenderTexture>(48, 24));
    leader->Owner().SetEulerAngles({4, 11, 0});
    leader->SetFieldOfView(25);
    leader->SetDepth(3);
    const Ref<Camera> follower = AddCamera();
    follower->SetTargetTexture(Assets::Create<RenderTexture>(48, 24));
    follower->SetBackgroundColor(Colors::Blue);
    follower->SetFollows(leader);
    const Ref<Camera> between = AddCamera();
    between->SetTargetTexture(Assets::Create<RenderTexture>(8, 8));
    between->SetDepth(2);

    const std::vector<Ref<Camera>> order = Camera::All();
    const auto at = [&](const Ref<Camera>& wanted) { return std::ranges::find(order, wanted) - order.begin(); };
    EXPECT_LT(at(between), at(follower));
    EXPECT_EQ(at(follower) + 1, at(leader));

    // Only the frame matters here, as the assertions read the follower's own texture.
    static_cast<void>(Picture());
    EXPECT_EQ(follower->Owner().Rotation(), leader->Owner().Rotation());
    EXPECT_EQ(follower->FieldOfView(), 25);
    const Vector3 onLeader = leader->WorldToViewportPoint({4, 2, 20});
    const Image seen = follower->TargetTexture()->ReadPixels();
    // Both textures are 48 by 24, so a viewport point of the leader leads to the same pixel in the
    // follower's picture.
    EXPECT_EQ(seen.Pixel(RoundToInt(onLeader.x * 48), RoundToInt(onLeader.y * 24)), Colors::Red);

    // Green is neither the follower's background nor in the scene, so it survives only if the
    // follower draws nothing while its leader is off.
    follower->TargetTexture()->Clear(Colors::Green);
    leader->SetEnabled(false);
    static_cast<void>(Picture());
    EXPECT_EQ(follower->TargetTexture()->ReadPixels().Pixel(1, 1), Colors::Green) << "it stays as it was";
}

TEST_F(CameraTest, APhotographIsTransparentWhereNothingIs) {
    AddShape("sphere", {0, 0, 10}, 8, Colors::Red);
    // Alpha is kept from the clear, so a background with none leaves the surroundings of the
    // sphere transparent.
    camera->SetBackgroundColor(Colors::Clear);
    const Image photo = Photograph(*camera, 40, 20);
    EXPECT_EQ(photo.Pixel(20, 10), Colors::Red);
    EXPECT_EQ(photo.Pixel(1, 1).a, 0);
    // Taking the photograph must not leave the camera pointed at a texture, or later frames would
    // miss the screen.
    EXPECT_FALSE(camera->TargetTexture());
}

TEST_F(CameraTest, AReplacementShaderDrawsOnlyWhatHasItsTag) {
    // Its own colour is red and its glow green, so green proves that the replacement shader drew
    // it with the material's properties. The Unlit quad lacks the tag and is skipped, not drawn in
    // red.
    AddShape("quad", {-5, 0, 10}, 4, Colors::Red, "Lit")->SharedMaterial()->SetColor("_GlowColor", Colors::Green);
    AddShape("quad", {5, 0, 10}, 4, Colors::Red, "Unlit");
    camera->SetBackgroundColor(Colors::Blue);
    camera->SetReplacementShader(Assets::Load<Shader>("Hidden/GlowReplace"), "Glowable");
    EXPECT_TRUE(Shows({-5, 0, 10}, Colors::Green));
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::Blue));
}

// The viewport runs from x = 40 to 160 with its centre at 100, and the quad ends at that centre.
// Pixel 102 lies just past the edge, so it is lit only if an effect has spread the white there.
TEST_F(CameraTest, EffectsSpreadLightWithinTheViewportWhileTheyAreEnabled) {
    AddShape("quad", {-20, 0, 10}, 40, Colors::White);
    camera->SetViewport({0.25f, 0, 0.75f, 1});
    const Ref<BlurEffect> blur = camera->Owner().Add<BlurEffect>();
    const Ref<GlowEffect> glow = camera->Owner().Add<GlowEffect>();
    for (const int level : {1, 2}) {
        Rendering::Get().SetQualityLevel(level);
        for (const auto [blurs, glows] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
            blur->SetEnabled(blurs);
            glow->SetEnabled(glows);
            const Image picture = Picture();
            EXPECT_EQ(picture.Pixel(102, 60).r > 0.1f, blurs || glows);
            EXPECT_TRUE(HasColor(picture, {0.3f, 0.5f}, Colors::White));
            // x = 32 lies left of the viewport, where neither the scene nor the spread light may
            // reach.
            EXPECT_TRUE(HasColor(picture, {0.2f, 0.5f}, Colors::Black));
        }
    }
}

// The first case meets every condition for reading the target itself; each of the others breaks
// one: several samples, an effect that does not promise to leave the picture, a viewport narrower
// than the texture, or a second effect.
TEST_F(CameraTest, AnEffectThatOnlyReadsReadsTheTextureItselfWhereACopyWouldBeTheSame) {
    AddShape("quad", {0, 0, 10}, 4, Colors::Red);
    const Ref<Camera> lens = AddCamera();
    lens->SetBackgroundColor(Colors::Blue);
    const Ref<Reader> reader = lens->Owner().Add<Reader>();
    struct Case {
        int samples;
        bool leaves;
        float width;  // of the viewport
        bool withAnother;
        bool readsItself;
    };
    for (const Case& each :
         {Case{1, true, 1, false, true}, Case{4, true, 1, false, false}, Case{1, false, 1, false, false},
          Case{1, true, 0.5f, false, false}, Case{1, true, 1, true, false}}) {
        const std::string name = fmt::format("{} samples, leaves {}, width {}, another {}", each.samples, each.leaves,
                                             each.width, each.withAnother);
        const Ref<RenderTexture> texture =
            Assets::Create<RenderTexture>(32, 16, RenderTextureOptions{.samples = each.samples});
        lens->SetTargetTexture(texture);
        lens->SetViewport({0, 0, each.width, 1});
        reader->leaves = each.leaves;
        const Ref<BlurEffect> other = each.withAnother ? lens->Owner().Add<BlurEffect>() : nullptr;
        static_cast<void>(Picture());

        // The same address means no copy was made. What was read must look the same either way, as
        // the checks below demand in every case.
        EXPECT_EQ(reader->read == texture.Pointer(), each.readsItself) << name;
        const Image& seen = reader->seen;
        // The effect is handed the viewport's part alone, so half the width gives 16 pixels, not
        // 32.
        EXPECT_EQ(seen.Width(), RoundToInt(32 * each.width)) << name;
        EXPECT_EQ(seen.Pixel(seen.Width() / 2, 8), Colors::Red) << name;
        EXPECT_EQ(seen.Pixel(1, 1), Colors::Blue) << name;
        // With a blur after the reader the target's colours are no longer those drawn, so this
        // check is left to the other cases.
        if (!other) {
            EXPECT_EQ(texture->ReadPixels().Pixel(seen.Width() / 2, 8), Colors::Red) << name << ": it stays as drawn";
        } else {
            // Destroyed at once, so that no case after this one would run with a second effect.
            DestroyImmediate(other.Pointer());
        }
    }
}

// A target of several samples has to be resolved before it can be read. The checks go through the
// ways its content can change: by an effect, by a later Clear, and by an overlay drawn on top of
// the effect's result.
TEST_F(CameraTest, WhatEffectsMakeOfAPictureOfSeveralSamplesIsWhatItShowsUnderAnOverlayToo) {
    AddShape("quad", {0, 0, 10}, 4, Colors::Red);
    const Ref<Camera> lens = AddCamera();
    lens->SetTargetTexture(Assets::Create<RenderTexture>(32, 16, RenderTextureOptions{.samples = 4}));
    lens->Owner().Add<Filler>();
    static_cast<void>(Picture());
    EXPECT_EQ(lens->TargetTexture()->ReadPixels().Pixel(16, 8), Colors::Green);
    lens->TargetTexture()->Clear(Colors::Blue);
    EXPECT_EQ(lens->TargetTexture()->ReadPixels().Pixel(16, 8), Colors::Blue) << "drawing into it again shows";

    const Ref<Texture> mask = Assets::Create<Texture>(Image(1, 1, PixelFormat::R8));
    // A mask of 255 lets the full vertex colour through, so white replaces what lies beneath it.
    mask->Update({0, 0, 1, 1}, std::array<uint8_t, 1>{255});
    const Color32 white = Color32::From(Colors::White);
    const std::array<CanvasVertex, 4> corners{
        {{{0, 0}, {0, 0}, white}, {{32, 0}, {1, 0}, white}, {{32, 16}, {1, 1}, white}, {{0, 16}, {0, 1}, white}}};
    lens->Overlay.Add([&](Canvas& canvas) {
        // The vertices cover all of the 32 by 16 target, but the scissor ends at x = 8: pixel 2
        // turns white and pixel 16 keeps the green the effect left.
        canvas.Draw(corners, std::array{0u, 1u, 2u, 0u, 2u, 3u}, {mask, true, PixelRect{0, 0, 8, 16}});
    });
    static_cast<void>(Picture());
    const Image picture = lens->TargetTexture()->ReadPixels();
    EXPECT_EQ(picture.Pixel(2, 8), Colors::White);
    EXPECT_EQ(picture.Pixel(16, 8), Colors::Green);
}

// Runs the shader's two passes and the same blur computed on the CPU, then compares them byte by
// byte.
TEST_F(CameraTest, TheHalosBlurWeighsEachTexelAsFourRoundsOfTheSmallBlurWould) {
    constexpr int W = 40;
    constexpr int H = 24;
    Image block(W, H);
    for (int y = 8; y < 16; ++y) {
        for (int x = 3; x < 30; ++x) {
            // Different values in red, green and blue make a mix-up of channels show, and the
            // block's edges give the blur something to spread.
            block.SetPixel(x, y, {1.0f, 0.69f, 0.125f, 1.0f});
        }
    }
    block.SetPixel(0, 23, Colors::White);  // in a corner, where texels past the edge repeat it
    const Ref<Texture> picture = Assets::Create<Texture>(block);
    RenderTexture halfway(W, H, {.depth = false});
    RenderTexture blurred(W, H, {.depth = false});
    const Ref<Material> blur = Assets::Create<Material>("Hidden/GlowBlur");
    // The second pass reads what the first has written, so the order matters; the expected picture
    // is likewise blurred along x and then along y.
    Blit(*picture, halfway, *blur, 0);
    Blit(halfway, blurred, *blur, 1);
    const Image result = blurred.ReadPixels();

    // A round reads at steps of one and a half texels: its weights over whole texels, from three before to three after.
    std::vector<double> weights{1 / 16.0, 2 / 16.0, 2 / 16.0, 6 / 16.0, 2 / 16.0, 2 / 16.0, 1 / 16.0};
    const std::vector<double> round = weights;
    // Blurring again multiplies out the weights of both blurs. Each turn adds 6 entries: 7, 13, 19
    // and at last 25, so `reach` becomes 12. The sum stays 1, which keeps even areas as they are.
    for (int more = 1; more < 4; ++more) {
        std::vector<double> wider(weights.size() + round.size() - 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            for (size_t j = 0; j < round.size(); ++j) {
                wider[i + j] += weights[i] * round[j];
            }
        }
        weights = wider;
    }
    const int reach = static_cast<int>(weights.size() / 2);
    const auto blurredAlong = [&](const std::vector<double>& from, int dx, int dy) {
        std::vector<double> to(from.size());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    double sum = 0;
                    for (int k = -reach; k <= reach; ++k) {
                        // Clamping repeats the outermost texel, as the sampler must do for the
                        // white corner pixel to match.
                        const int atX = std::clamp(x + k * dx, 0, W - 1);
                        const int atY = std::clamp(y + k * dy, 0, H - 1);
                        sum += weights[k + reach] * from[(atY * W + atX) * 4 + channel];
                    }
                    // Between the passes the picture is kept in 8 bits.
                    to[(y * W + x) * 4 + channel] = std::round(sum);
                }
            }
        }
        return to;
    };
    const std::vector<double> expected =
        blurredAlong(blurredAlong({block.Bytes().begin(), block.Bytes().end()}, 1, 0), 0, 1);
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        worst = std::max(worst, std::abs(result.Bytes()[i] - static_cast<int>(expected[i])));
    }
    // One step of 255 is allowed, for rounding on the graphics device that differs from the
    // rounding here.
    EXPECT_LE(worst, 1);
    // Each point lies 4 texels outside the block, one beyond its rows and one beyond its columns,
    // so both passes must have had an effect; two blank pictures could not pass.
    EXPECT_GT(result.Pixel(16, 4).a, 0.05f) << "it spreads up";
    EXPECT_GT(result.Pixel(33, 12).a, 0.05f) << "and across";
}

TEST_F(CameraTest, AnOverlayDrawsMasksThatCanChangeWithinAScissor) {
    // A new image is all zeros, so at first the mask hides everything. Without smoothing, its two
    // texels stay two separate halves of the screen.
    const Ref<Texture> mask = Assets::Create<Texture>(Image(1, 2, PixelFormat::R8), Sampling{.smooth = false});
    const Color32 red = Color32::From(Colors::Red);
    const std::array<CanvasVertex, 4> corners{
        {{{0, 0}, {0, 0}, red}, {{Width, 0}, {1, 0}, red}, {{Width, Height}, {1, 1}, red}, {{0, Height}, {0, 1}, red}}};
    camera->Overlay.Add([&](Canvas& canvas) {
        canvas.Draw(corners, std::array{0u, 1u, 2u, 0u, 2u, 3u}, {mask, true, PixelRect{0, 0, Width / 2, Height}});
    });
    EXPECT_TRUE(HasColor(Picture(), {0.25f, 0.75f}, Colors::Black));

    // Changes only the upper texel: 128 of 255 lets half the red through on the upper left. The
    // lower left still has a zero mask, and the upper right is cut off by the scissor.
    mask->Update({0, 1, 1, 1}, std::array<uint8_t, 1>{128});
    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, {0.25f, 0.75f}, {0.5f, 0, 0}));
    EXPECT_TRUE(HasColor(picture, {0.25f, 0.25f}, Colors::Black));
    EXPECT_TRUE(HasColor(picture, {0.75f, 0.75f}, Colors::Black));
}

TEST_F(CameraTest, TheOverlaysShaderOutlastsTheScenesThatDrawWithIt) {
    const Color32 red = Color32::From(Colors::Red);
    const std::array<CanvasVertex, 3> corner{
        {{{0, 0}, {0, 0}, red}, {{Width, 0}, {1, 0}, red}, {{0, Height}, {0, 1}, red}}};
    // Drawn without a mask or scissor. The triangle covers the lower left half of the screen, and
    // the point at 0.1, 0.1 lies well inside it.
    camera->Overlay.Add([&](Canvas& canvas) { canvas.Draw(corner, std::array{0u, 1u, 2u}, {}); });
    EXPECT_TRUE(HasColor(Picture(), {0.1f, 0.1f}, Colors::Red));
    // What a change of scene lets go of: nothing else holds the shader, whose programs would be compiled again.
    Assets::UnloadUnused();
    Assets::UnloadUnused();
    EXPECT_TRUE(RuntimeState::Get().assets.Has("shaders/Hidden/Canvas.glsl"));
}

// Dropping the window takes the graphics device away, yet a frame must still decide what is seen
// and call the hooks: first the camera's, then those of the renderers in view.
TEST_F(CameraTest, HooksAndVisibilityWorkWithoutAGraphicsDevice) {
    window.reset();
    const Ref<MeshRenderer> ahead = AddShape("cube", {0, 0, 10}, 1, Colors::Red);
    const Ref<MeshRenderer> behind = AddShape("cube", {0, 0, -10}, 1, Colors::Red);
    std::string calls;
    camera->BeforeDraw.Add([&] { calls += "camera "; });
    ahead->BeforeDraw.Add([&](Camera&) { calls += "ahead "; });
    behind->BeforeDraw.Add([&](Camera&) { calls += "behind "; });
    rasterise = true;
    RunFrames();
    EXPECT_EQ(calls, "camera ahead ");
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    // Takes effect at once, with no frame in between.
    ahead->SetEnabled(false);
    EXPECT_FALSE(ahead->IsVisible());
}

// One renderer in view is enough to keep the pose going, whichever of the two it is.
TEST_F(CameraTest, AnAnimatorThatCullsWritesItsPoseWhileAnyOfItsRenderersIsSeen) {
    window.reset();
    // The leg travels from 0 to 10 in a second and the state loops, so its height differs between
    // neighbouring frames for as long as the pose is written.
    WriteContent("clips/CullWalk.json",
                 R"({"tracks": [{"path": "Leg", "property": "position", "keys": [[0, 0], [1, 10]]}]})");
    WriteContent("animators/Cull.json", R"({"start": "Walk", "states": {"Walk": {"clip": "CullWalk", "loop": true}}})");
    const Ref<SceneObject> figure = Spawn(
        R"({"components": {"Animator": {"controller": "Cull", "culling": true}}, "children": [{"name": "Leg"}]})");
    const Ref<MeshRenderer> first = AddShape("cube", {0, 0, 10}, 1, Colors::Red, "Unlit", &*figure);
    const Ref<MeshRenderer> second = AddShape("cube", {0, 0, -10}, 1, Colors::Red, "Unlit", &*figure);
    rasterise = true;
    // Compares the leg's height on either side of one more frame, so calling this also moves time
    // on.
    const auto moves = [&] {
        const float before = figure->FindDescendant("Leg")->LocalPosition().y;
        RunFrames();
        return figure->FindDescendant("Leg")->LocalPosition().y != before;
    };
    RunFrames(2);
    struct Case {
        Vector3 first;
        Vector3 second;
        bool moves;
    };
    const Vector3 ahead{0, 0, 10};
    const Vector3 behind{0, 0, -10};
    // The order makes the figure go out of view and come back, once through each renderer, so an
    // animator that stopped for good after being hidden would fail.
    for (const auto& [firstAt, secondAt, seen] :
         {Case{ahead, behind, true}, Case{behind, behind, false}, Case{behind, ahead, true}, Case{ahead, behind, true},
          Case{ahead, ahead, true}, Case{behind, behind, false}}) {
        first->Owner().SetPosition(firstAt);
        second->Owner().SetPosition(secondAt);
        // Visibility is settled while a frame is drawn, so the animator can act on the new
        // positions only in the frame after this one.
        RunFrames();
        EXPECT_EQ(moves(), seen) << firstAt.z << " " << secondAt.z;
    }
}

// Hooks are subscribed in the reverse of the order expected, and one while its renderer is off.
// The calls must follow the order in which renderers were enabled, so `second` moves behind
// `later` once it is switched off and on.
TEST_F(CameraTest, HooksFollowTheRenderersWhateverTheOrderOfSubscribingAndEnabling) {
    window.reset();
    const Ref<MeshRenderer> first = AddShape("cube", {-1, 0, 10}, 1, Colors::Red);
    const Ref<MeshRenderer> second = AddShape("cube", {1, 0, 10}, 1, Colors::Red);
    const Ref<MeshRenderer> later = AddShape("cube", {0, 1, 10}, 1, Colors::Red);
    later->SetEnabled(false);
    std::string calls;
    later->BeforeDraw.Add([&](Camera&) { calls += "later "; });
    second->BeforeDraw.Add([&](Camera&) { calls += "second "; });
    first->BeforeDraw.Add([&](Camera&) { calls += "first "; });
    RunFrames();
    EXPECT_EQ(calls, "first second ");

    calls.clear();
    later->SetEnabled(true);
    second->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(calls, "first later ");

    calls.clear();
    second->SetEnabled(true);
    RunFrames();
    EXPECT_EQ(calls, "first later second ");

    Destroy(&first->Owner());
    // Lets the destruction take its course; what is called during this frame is thrown away by the
    // clear below.
    RunFrames();
    calls.clear();
    RunFrames();
    EXPECT_EQ(calls.find("first"), std::string::npos);
    // Comparing lengths accepts the two remaining hooks in either order, but neither a missing nor
    // a repeated call.
    EXPECT_EQ(calls.size(), std::string("later second ").size());
}

TEST_F(CameraTest, EverythingIsUploadedAgainToANewWindow) {
    AddShape("cube", {0, 0, 10}, 4, Colors::Red)->SharedMaterial()->SetMainTexture(Assets::Create<Texture>());
    Rendering::Get().SetQualityLevel(2);
    // Uploads everything to the first window, so that the second one meets objects already marked
    // as drawn.
    Picture();
    // Reset first, so the old window is gone before the new one is built; assigning alone would
    // build the new one while the old still existed.
    window.reset();
    window = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64, .offscreen = true});
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Red));
}

TEST_F(CameraTest, AFilesTextureLetsGoOfItsPixelsOnceDrawnAndReadsThemAgainWhenNeeded) {
    Image red(2, 2);
    red.Fill(Colors::Red);
    WriteContent("textures/test/red.png", red.EncodePng());
    const Ref<Texture> texture = Assets::Load<Texture>("test/red");
    AddShape("cube", {0, 0, 10}, 4, Colors::White)->SharedMaterial()->SetMainTexture(texture);
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Red));

    window.reset();
    window = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64, .offscreen = true});
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Red));
    // Drawn twice by now, the texture has to fetch its pixels from the file again to answer.
    EXPECT_EQ(texture->Pixels().Pixel(1, 1), Colors::Red);
    // Sixteen bytes are 2 by 2 pixels of four channels. The change must show in the picture in
    // place of the red still in the file.
    texture->Update({0, 0, 2, 2}, std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Black));
}

TEST_F(CameraTest, AFilesTextureTakesItsPixelsWhenFirstAskedAndLetsGoOfThoseLeftUndrawnFromOneUnloadToTheNext) {
    const auto picture = [](const Color& color) {
        Image image(2, 2);
        image.Fill(color);
        return image.EncodePng();
    };
    // The helper that decodes lives only for this call, so what it prepared has to be taken over
    // by the texture loaded before it goes.
    const auto decodedAhead = [](std::string_view name) {
        TexturesAhead ahead;
        ahead.Decode(name);
        return Assets::Load<Texture>(name);
    };
    for (const std::string_view name : {"early", "late", "lazy"}) {
        WriteContent(fmt::format("textures/test/{}.png", name), picture(Colors::Red));
    }
    const Ref<Texture> early = decodedAhead("test/early");
    const Ref<Texture> lazy = Assets::Load<Texture>("test/lazy");
    const auto bundle =
        AssetBundle::LoadFromMemory(PackBundle("Pictures", {{"textures/test/packed.png", picture(Colors::Red)}}));
    const Ref<Texture> packed = Assets::Load<Texture>("test/packed");
    // `early` is already waiting at this first call and is still undrawn at the second, so it
    // loses its pixels. `late` arrives between the two and has met only one.
    Assets::UnloadUnused();
    const Ref<Texture> late = decodedAhead("test/late");
    Assets::UnloadUnused();

    // Only the one decoded ahead that has stayed undrawn since the call before reads its file again, and the one
    // never decoded reads it when first asked. One from a bundle keeps its pixels, as the bundle may go.
    for (const std::string_view name : {"early", "late", "lazy"}) {
        // With the files now blue, a texture's colour tells when it was read: red means the pixels
        // were kept, blue that the file was read afterwards.
        WriteContent(fmt::format("textures/test/{}.png", name), picture(Colors::Blue));
    }
    bundle->Unload();
    EXPECT_EQ(lazy->Size(), Vector2(2, 2));
    EXPECT_EQ(early->Pixels().Pixel(1, 1), Colors::Blue);
    EXPECT_EQ(late->Pixels().Pixel(1, 1), Colors::Red);
    EXPECT_EQ(lazy->Pixels().Pixel(1, 1), Colors::Blue);
    EXPECT_EQ(packed->Pixels().Pixel(1, 1), Colors::Red);
    // Pixels fetched again must serve for drawing too, not just for being asked.
    AddShape("cube", {0, 0, 10}, 4, Colors::White)->SharedMaterial()->SetMainTexture(early);
    EXPECT_TRUE(HasColor(Picture(), Middle, Colors::Blue));
}

}  // namespace
}  // namespace engine
