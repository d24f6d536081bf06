// A picture made from a source through the real GL back end: drawn from the pixels its source makes
// on the first frame that shows it, which the back end gives back once its GL copy holds them; later
// frames draw the same picture from that copy without asking the source again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "E2eGles.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int Width = 160;
constexpr int Height = 240;

class UploadedPixelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseOffscreenWithoutDisplay();
    }
};

TEST_F(UploadedPixelsTest, ASourcePictureIsMadeForItsUploadAndGivenBackAfter)
{
    Engine engine(1);
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.gles = E2eGles();
    Application app(engine, options);
    ASSERT_TRUE(app.Init()) << app.GetError();
    auto* camera = engine.GetScene().CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = Color::Black();

    // Left half orange, right half teal: a picture the white fallback could not pass for.
    int made = 0;
    auto texture = Texture::CreateFromSource(2, 1, Texture::Format::Rgba8, [&made](std::vector<std::uint8_t>& pixels) {
        ++made;
        const std::uint8_t halves[8] = {240, 120, 0, 255, 0, 160, 150, 255};
        pixels.assign(halves, halves + 8);
        return true;
    });
    DrawList2D overlay;
    const Vector2 corners[4] = {{20, 40}, {140, 40}, {140, 200}, {20, 200}};
    const std::uint64_t shown = app.GetRenderer()->AddOverlay(&overlay);
    EXPECT_EQ(made, 0);

    double time = 0;
    const auto draw = [&] {
        time += 1.0 / 30.0;
        engine.Frame(1.0f / 30.0f, time);
        FrameImage image;
        EXPECT_TRUE(app.GetRenderer()->GetBackend().ReadFrame(image));
        return image;
    };
    draw();
    EXPECT_EQ(made, 0) << "a picture no frame shows is never made";
    overlay.AddQuad(texture, false, {}, corners, {0, 0}, {1, 1}, DrawList2D::PackColor(Color::White()));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const FrameImage image = draw();
        EXPECT_EQ(made, 1) << "made for the upload only";
        EXPECT_FALSE(texture->HoldsPixels()) << "the GL copy is the only one";
        const std::uint8_t* left = image.Pixel(35, 120);
        const std::uint8_t* right = image.Pixel(125, 120);
        EXPECT_NEAR(left[0], 240, 2);
        EXPECT_NEAR(left[1], 120, 2);
        EXPECT_NEAR(left[2], 0, 2);
        EXPECT_NEAR(right[0], 0, 2);
        EXPECT_NEAR(right[1], 160, 2);
        EXPECT_NEAR(right[2], 150, 2);
    }
    app.GetRenderer()->RemoveOverlay(shown);
}

}  // namespace
