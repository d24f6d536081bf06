// Who holds a texture's pixels: a texture made from a source makes them when first read and gives
// them back on release (the renderer releases after its upload), to make them again when read
// again; a texture of its own pixels, or a source texture written to, keeps them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

struct PixelsCase {
    const char* name;
    bool fromSource;
    bool sourceFails;        // the source writes a byte, then says it could not make the picture
    bool written;            // a byte written through the writable pixels before the release
    bool heldAfterRelease;
    int sourceCalls;         // after two reads around the release
    std::uint8_t firstByte;  // as the second read gives it
};

class TexturePixels : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(TexturePixels, AreHeldOnlyWhileNeeded)
{
    const PixelsCase& c = GetParam();
    constexpr int Width = 3, Height = 2;
    int calls = 0;
    std::shared_ptr<Texture> texture;
    if (c.fromSource) {
        texture = Texture::CreateFromSource(Width, Height, Texture::Format::Rgba8, [&calls, &c](std::vector<std::uint8_t>& pixels) {
            ++calls;
            EXPECT_EQ(pixels.size(), static_cast<std::size_t>(Width * Height * 4));
            pixels[0] = c.sourceFails ? 77 : 200;
            return !c.sourceFails;
        });
        EXPECT_FALSE(texture->HoldsPixels()) << "nothing is made before it is asked for";
    } else {
        texture = std::make_shared<Texture>(Width, Height, Texture::Format::Rgba8);
        texture->GetPixels()[0] = 7;
    }
    EXPECT_TRUE(texture->HasPixels());
    const Texture& reader = *texture;
    EXPECT_EQ(reader.GetPixels().size(), static_cast<std::size_t>(Width * Height * 4));
    if (c.written) texture->GetPixels()[0] = 9;
    texture->ReleasePixels();
    EXPECT_EQ(texture->HoldsPixels(), c.heldAfterRelease);
    EXPECT_TRUE(texture->HasPixels()) << "a released picture can still be drawn";
    const std::vector<std::uint8_t>& again = reader.GetPixels();
    ASSERT_EQ(again.size(), static_cast<std::size_t>(Width * Height * 4));
    EXPECT_EQ(again[0], c.firstByte);
    EXPECT_EQ(calls, c.sourceCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Texture, TexturePixels,
    ::testing::Values(PixelsCase{"OwnPixelsStayAfterRelease", false, false, false, true, 0, 7},
                      PixelsCase{"SourcePixelsGoBackAndAreMadeAgain", true, false, false, false, 2, 200},
                      PixelsCase{"WrittenSourcePixelsBecomeTheTexturesOwn", true, false, true, true, 1, 9},
                      PixelsCase{"FailedSourceReadsTransparent", true, true, false, false, 2, 0}),
    [](const ::testing::TestParamInfo<PixelsCase>& info) { return info.param.name; });

TEST(TexturePixels, GrowingASourceTextureKeepsItsPictureAsItsOwn)
{
    auto texture = Texture::CreateFromSource(1, 1, Texture::Format::Alpha8, [](std::vector<std::uint8_t>& pixels) {
        pixels[0] = 255;
        return true;
    });
    texture->Resize(2, 1);
    texture->ReleasePixels();
    ASSERT_TRUE(texture->HoldsPixels());
    EXPECT_EQ(texture->GetPixels(), (std::vector<std::uint8_t>{255, 0}));
}

}  // namespace
