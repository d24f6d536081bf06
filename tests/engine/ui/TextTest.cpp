#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UIFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

using namespace engine;

namespace {

class TextTest : public UIFixture {
protected:
    Text* Label(const char* text, Vector2 position = {0, 0}, Vector2 size = {1000, 100})
    {
        RectTransform* rt = Element("Label", canvas, position, size);
        return rt->GetGameObject()->AddComponent<Text>(text);
    }
    std::size_t GlyphQuads() const
    {
        std::size_t n = 0;
        for (const DrawCommand2D& c : ui.GetDrawList().commands)
            if (c.alphaTexture) n += c.indexCount / 6;
        return n;
    }
};

TEST_F(TextTest, AtlasTakesOnlyNewGlyphs)
{
    Label("精灵舱 Spirit Pod");
    Step();
    GlyphAtlas& atlas = ui.GetFont().GetAtlas();
    ASSERT_EQ(atlas.GetPageCount(), 1u);
    const auto& page = atlas.GetPage(0);
    EXPECT_EQ(page->GetFormat(), Texture::Format::Alpha8);
    const std::uint32_t version = page->GetVersion();
    const std::size_t glyphs = atlas.GetGlyphCount();
    EXPECT_EQ(glyphs, 11u) << "distinct visible characters: 精 灵 舱 S p i r t P o d";
    EXPECT_EQ(GlyphQuads(), 12u);
    EXPECT_EQ(ui.GetDrawList().commands.back().texture, page);

    Step(3);
    Label("Pod 精灵", {0, -300});  // the same characters elsewhere
    Step();
    EXPECT_EQ(page->GetVersion(), version) << "nothing new: no upload";
    EXPECT_EQ(atlas.GetGlyphCount(), glyphs);
    EXPECT_EQ(GlyphQuads(), 17u);

    Label("新", {0, 300});
    Step();
    EXPECT_EQ(page->GetVersion(), version + 1) << "one upload for the frame that added a glyph";
    EXPECT_EQ(atlas.GetGlyphCount(), glyphs + 1);
    // Some coverage was written for it.
    std::size_t inked = 0;
    for (std::uint8_t p : page->GetPixels()) inked += p > 128;
    EXPECT_GT(inked, 100u);
}

TEST_F(TextTest, MarkupColoursAndOutlineDrawUnderneath)
{
    Text* text = Label("<color=red>1</color>2");
    text->color = Color{1, 1, 1, 0.5f};
    EXPECT_EQ(text->GetVisibleText(), "12");
    text->GetGameObject()->AddComponent<Outline>()->effectColor = Color::Black();
    Step();
    const auto& v = ui.GetDrawList().vertices;
    ASSERT_EQ(v.size(), 4u * 2 * 5);
    // Four outline copies of both glyphs first, in black at the text's alpha, then the text.
    EXPECT_EQ(v[0].color, DrawList2D::PackColor({0, 0, 0, 0.5f}));
    EXPECT_EQ(v[32].color, DrawList2D::PackColor({1, 0, 0, 0.5f})) << "a marked colour keeps the text's alpha";
    EXPECT_EQ(v[36].color, DrawList2D::PackColor({1, 1, 1, 0.5f}));
    EXPECT_NE(v[0].position, v[32].position);

    text->supportRichText = false;
    EXPECT_EQ(text->GetVisibleText(), "<color=red>1</color>2");
}

TEST(TextGenerator, WrapsAlignsAndFits)
{
    Font font;
    ASSERT_TRUE(font.LoadSystemFonts(FontCandidates::Debian())) << "the test machine has fonts-wqy-microhei";
    TextSettings s;
    s.fontSize = 40;
    const float em = font.GetAdvance(U'精') * 40;

    // Chinese breaks between any two characters: 4.5 characters wide holds 4 per line.
    TextLayout l = TextGenerator::Generate(font, "精灵舱精灵舱精灵舱", s, {0, 0, em * 4.5f, 1000});
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0].glyphCount, 4u);
    EXPECT_EQ(l.lines[2].glyphCount, 1u);
    EXPECT_EQ(l.lines[1].byteStart, 12u);

    // Closing punctuation does not start a line, an opening bracket does not end one: the break
    // moves back a character.
    const struct {
        const char* text;
        std::size_t firstLine;  // characters
    } punctuation[] = {
        {"精灵舱精，灵", 3},   // "，" would start line 2
        {"精灵舱精。」灵", 3}, // so would "。」"
        {"精灵舱（精灵", 3},   // "（" would end line 1
        {"精灵舱精灵舱", 4},   // no punctuation: four a line
    };
    for (const auto& c : punctuation) {
        l = TextGenerator::Generate(font, c.text, s, {0, 0, em * 4.5f, 1000});
        ASSERT_GE(l.lines.size(), 2u) << c.text;
        EXPECT_EQ(l.lines[0].glyphCount, c.firstLine) << c.text;
    }

    // Latin breaks at spaces, and the space at the break is dropped.
    const auto width = [&](std::u32string_view word) {
        float w = 0;
        for (char32_t c : word) w += font.GetAdvance(c) * 40;
        return w;
    };
    const float hello = width(U"hello");
    l = TextGenerator::Generate(font, "hello world", s, {0, 0, std::max(hello, width(U"world")) + 5, 1000});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.glyphs[l.lines[1].firstGlyph].codePoint, U'w');
    EXPECT_NEAR(l.lines[0].width, hello, 0.01f);

    // Centred lines, lower alignment; '\n' breaks.
    s.alignment = TextAnchor::LowerCenter;
    l = TextGenerator::Generate(font, "精\n精灵", s, {-500, -100, 1000, 200});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_NEAR(l.lines[0].x, -em / 2, 0.01f);
    EXPECT_NEAR(l.lines[1].x, -em, 0.01f);
    EXPECT_NEAR(l.lines[1].baseline + l.descender, -100, 0.01f) << "the last line sits on the bottom";

    // Truncation drops lines below the box but keeps the first; best fit shrinks instead.
    s.alignment = TextAnchor::UpperLeft;
    const Rect small{0, 0, em * 3, em * 1.5f};
    l = TextGenerator::Generate(font, "精灵舱精灵舱精灵舱", s, small);
    EXPECT_TRUE(l.truncated);
    EXPECT_EQ(l.lines.size(), 1u);
    s.bestFit = true;
    s.minSize = 5;
    s.maxSize = 40;
    l = TextGenerator::Generate(font, "精灵舱精灵舱精灵舱", s, small);
    EXPECT_FALSE(l.truncated);
    EXPECT_LT(l.fontSize, 40);
    EXPECT_EQ(l.glyphs.size(), 9u);
    s.fontSize = l.fontSize + 1;
    s.bestFit = false;
    EXPECT_TRUE(TextGenerator::Generate(font, "精灵舱精灵舱精灵舱", s, small).truncated) << "best fit took the largest size that fits";
}

// A window with no Chinese font: the error names the package to install and Latin text still
// draws from the Latin font; characters no font has draw as that font's missing-glyph box.
class NoCjkFontTest : public UIFixture {
protected:
    static UISystem::Options Options()
    {
        UISystem::Options o;
        o.fonts.cjk = {{"/nonexistent/wqy-microhei.ttc", 0}};
        o.fonts.latin = FontCandidates::Debian().latin;
        return o;
    }
    NoCjkFontTest() : UIFixture(Options()) {}
};

TEST(FontFallback, MissingChineseFontIsReportedByPackageName)
{
    const std::size_t errors = log::GetCount(log::Level::Error);
    testing::internal::CaptureStderr();
    Font font;
    FontCandidates candidates;
    candidates.cjk = {{"/nonexistent/wqy-microhei.ttc", 0}};
    candidates.latin = FontCandidates::Debian().latin;
    EXPECT_FALSE(font.LoadSystemFonts(candidates));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log::GetCount(log::Level::Error), errors + 1);
    EXPECT_NE(err.find("fonts-wqy-microhei"), std::string::npos) << err;
    EXPECT_EQ(font.GetFaceCount(), 1u);
}

TEST_F(NoCjkFontTest, LatinTextStillDraws)
{
    RectTransform* rt = Element("Label", canvas, {0, 0}, {1000, 100});
    rt->GetGameObject()->AddComponent<Text>("OK 精");
    Step();
    std::size_t quads = 0;
    for (const DrawCommand2D& c : ui.GetDrawList().commands) quads += c.alphaTexture ? c.indexCount / 6 : 0;
    EXPECT_EQ(quads, 3u);
    EXPECT_GT(ui.GetFont().GetGlyph('O', 14)->region.width, 0);
}

// A font file that exists but is not a font: logged, and text draws as boxes; no crash.
TEST(FontFallback, UnreadableFontDrawsBoxes)
{
    const auto path = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "not-a-font.ttc";
    std::ofstream(path) << "this is not a font";
    const std::size_t errors = log::GetCount(log::Level::Error);
    Font font;
    FontCandidates candidates;
    candidates.cjk = {{path.string(), 0}};
    EXPECT_FALSE(font.LoadSystemFonts(candidates));
    EXPECT_EQ(log::GetCount(log::Level::Error), errors + 2) << "the unreadable file, then no Chinese font";
    EXPECT_EQ(font.GetFaceCount(), 0u);
    const Glyph* box = font.GetGlyph(U'精', 32);
    EXPECT_GT(box->region.width, 0);
    EXPECT_GT(font.GetAdvance('a'), 0);
    std::filesystem::remove(path);
}

TEST_F(TextTest, PictureThatFailedToLoadShowsThePlaceholder)
{
    RectTransform* rt = Panel("Icon", canvas, {0, 0}, {100, 100});
    auto* image = rt->GetGameObject()->GetComponent<Image>();
    image->sprite = Sprite::FromTexture(std::make_shared<Texture>(0, 0, Texture::Format::Rgba8));
    Step();
    ASSERT_EQ(ui.GetDrawList().commands.size(), 1u);
    EXPECT_EQ(ui.GetDrawList().commands[0].texture, ui.GetPlaceholderTexture());
    image->sprite = nullptr;
    Step();
    EXPECT_EQ(ui.GetDrawList().commands[0].texture, nullptr) << "no sprite: flat colour";
}

// Filled images: the area drawn is the filled fraction of the rectangle.
TEST_F(TextTest, FilledImagesCoverTheirFraction)
{
    RectTransform* rt = Panel("Bar", canvas, {0, 0}, {400, 400});  // 200 x 200 px at (212, 572)
    auto* image = rt->GetGameObject()->GetComponent<Image>();
    image->type = Image::Type::Filled;
    const auto drawnArea = [&] {
        Step();
        const auto& list = ui.GetDrawList();
        float area = 0;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                          c = list.vertices[list.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area / (200.0f * 200.0f);
    };
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f}, {Image::FillMethod::Vertical, 1, 0.6f}, {Image::FillMethod::Radial360, 0, 0.125f},
        {Image::FillMethod::Radial360, 2, 0.25f}, {Image::FillMethod::Radial360, 1, 0.5f}, {Image::FillMethod::Radial360, 3, 0.75f},
        {Image::FillMethod::Radial360, 0, 0.0f},  {Image::FillMethod::Radial360, 0, 1.0f},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        EXPECT_NEAR(drawnArea(), c.amount, 1e-3f) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Horizontal from the right keeps the right edge; radial from the top clockwise a quarter
    // covers the top-right quarter (window y down).
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = 1;
    image->fillAmount = 0.25f;
    drawnArea();
    EXPECT_FLOAT_EQ(ui.GetDrawList().vertices[0].position.x, 362);
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    drawnArea();
    for (const Vertex2D& v : ui.GetDrawList().vertices) {
        EXPECT_GE(v.position.x, 312 - 0.01f);
        EXPECT_LE(v.position.y, 672 + 0.01f);
    }
}

}  // namespace
