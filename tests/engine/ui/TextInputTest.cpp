/*
 * Checks the UTF-8 helpers alone, then drives an input field with simulated taps, text and key
 * presses. The fixture wires the field to a text and a placeholder and records what its change and
 * end-edit events report. A test has to tap the field first, because text pushed without focus is
 * ignored. Caret positions count bytes while the length limit counts UTF-16 units, so the strings
 * mix characters of different sizes.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8, DecodesLengthsAndCutsAtUtf16Units)
{
    // 名 (3 bytes, 1 unit), é (2 bytes, 1 unit), 😀 U+1F600 (4 bytes, 2 units).
    const std::string text = "名é😀a";
    // Decode moves pos past what it read: 3 + 2 + 4 bytes leave it at 9, just before the a.
    std::size_t pos = 0;
    EXPECT_EQ(utf8::Decode(text, pos), U'名');
    EXPECT_EQ(utf8::Decode(text, pos), U'é');
    EXPECT_EQ(utf8::Decode(text, pos), U'😀');
    EXPECT_EQ(pos, 9u);
    EXPECT_EQ(utf8::CodePointCount(text), 4u);
    EXPECT_EQ(utf8::Utf16Length(text), 5u);

    struct Cut {
        const char* text;
        // An upper bound, not an exact length: 5 units of 😀😀😀 hold two emoji, 4 units, and the odd
        // unit stays unused.
        std::size_t units;
        const char* expected;
    };
    const Cut cuts[] = {
        {"皮卡丘超级进化", 5, "皮卡丘超级"},
        {"abc", 5, "abc"},
        {"ab😀c", 3, "ab"},        // the emoji needs two units: dropped, not split
        {"ab😀c", 4, "ab😀"},
        {"😀😀😀", 5, "😀😀"},
        {"精灵a😀", 0, ""},
    };
    for (const Cut& c : cuts) EXPECT_EQ(utf8::TruncateUtf16(c.text, c.units), c.expected) << c.text << " / " << c.units;

    // Malformed input decodes as U+FFFD one byte at a time and never stalls.
    const std::string bad = "\xE5\x90" "a\xFF\xC0\x80";
    // E5 opens a three-byte sequence that the a cuts short, so E5 and 90 give one replacement each
    // and the a survives; FF, C0 and 80 give three more. The literal is split before the a because
    // a hex escape would otherwise swallow it as a digit.
    std::string decoded;
    for (std::size_t p = 0; p < bad.size();) utf8::Append(decoded, utf8::Decode(bad, p));
    EXPECT_EQ(decoded, "\uFFFD\uFFFDa\uFFFD\uFFFD\uFFFD");
    EXPECT_FALSE(utf8::IsValid(bad));
    // A genuine U+FFFD in the text is valid, so finding one after decoding does not prove the
    // input was malformed.
    for (const char* valid : {"", "名é😀a", "\uFFFD"}) EXPECT_TRUE(utf8::IsValid(valid)) << valid;
    // In order: a stray byte, a truncated sequence, an encoded surrogate and an overlong slash.
    for (const char* invalid : {"a\xFF", "\xE5\x90", "\xED\xA0\x80", "\xC0\xAF"}) EXPECT_FALSE(utf8::IsValid(invalid));
    // The emoji fills bytes 5 to 8, so a step in either direction must cross all four.
    EXPECT_EQ(utf8::PreviousBoundary(text, 9), 5u);
    EXPECT_EQ(utf8::NextBoundary(text, 5), 9u);
}

class InputFieldTest : public UIFixture {
protected:
    // Both labels stretch over the panel, whose centre (312, 672) is where the tests tap to focus;
    // (10, 10) lies outside it and serves to end the edit.
    void SetUp() override
    {
        RectTransform* rt = Panel("inputFieldName", canvas, {0, 0}, {600, 120});  // window 162..462, 642..702
        RectTransform* label = Element("Text", rt->GetGameObject(), {0, 0}, {0, 0});
        label->Stretch();
        text = label->GetGameObject()->AddComponent<Text>();
        RectTransform* hint = Element("Placeholder", rt->GetGameObject(), {0, 0}, {0, 0});
        hint->Stretch();
        placeholder = hint->GetGameObject()->AddComponent<Text>("请输入名字");
        field = rt->GetGameObject()->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
        Step();
    }
    void Type(const char* utf8)
    {
        input.PushText(utf8);
        Step();
    }
    void Press(Key key)
    {
        input.PushKeyDown(key);
        input.PushKeyUp(key);
        Step();
    }

    Text* text = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    // Every reported value in order, so a test can also catch a surplus or missing notification.
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingEditsWholeCharactersAndRespectsTheLimit)
{
    Type("ignored");  // not focused yet
    EXPECT_TRUE(field->GetText().empty());
    Tap({312, 672});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(input.IsTextInputActive());

    // 小, a and 😀 take 1 + 1 + 2 units, leaving one of the five; counted in code points there would
    // still be room for the b below.
    field->characterLimit = 5;
    Type("小");
    Type("a😀");
    EXPECT_EQ(field->GetText(), "小a😀");
    EXPECT_EQ(text->GetText(), "小a😀");
    EXPECT_FALSE(placeholder->IsEnabled());
    Type("龙龙");  // one unit left: only the first fits
    EXPECT_EQ(field->GetText(), "小a😀龙");
    Type("b");
    EXPECT_EQ(field->GetText(), "小a😀龙");

    Press(Key::Backspace);
    Press(Key::Backspace);  // the emoji goes whole
    EXPECT_EQ(field->GetText(), "小a");
    // Home puts the caret at byte 0 and Right moves it past 小 to byte 3; inserting 精 then leaves
    // it at 6, in front of the a that Delete removes.
    Press(Key::Home);
    Press(Key::Right);
    Type("\n精");  // control characters are dropped; inserted at the caret
    EXPECT_EQ(field->GetText(), "小精a");
    EXPECT_EQ(field->GetCaretPosition(), 6u);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "小精");
    // One entry for each real edit: the refused b and the caret keys add none, and a😀 typed
    // together counts once.
    EXPECT_EQ(changes, (std::vector<std::string>{"小", "小a😀", "小a😀龙", "小a😀", "小a", "小精a", "小精"}));

    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.IsTextInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"小精"}));
}

// The rename rule: a listener cuts anything longer than 5 UTF-16 units back to 5.
TEST_F(InputFieldTest, ListenerCanCutTheValueWhileTyping)
{
    field->onValueChanged.AddListener([this](const std::string& v) {
        // The cut value has at most 5 units, so a notification raised by this SetText fails the
        // condition and the recursion stops.
        if (utf8::Utf16Length(v) > 5) field->SetText(utf8::TruncateUtf16(v, 5));
    });
    Tap({312, 672});
    Type("妙蛙种子");
    Type("😀");  // 6 units: cut back to 5, which cannot hold the emoji
    EXPECT_EQ(field->GetText(), "妙蛙种子");
    Type("ab");
    EXPECT_EQ(field->GetText(), "妙蛙种子a");
    // The last value reported must be the cut one, not the six units that were typed.
    EXPECT_EQ(changes.back(), "妙蛙种子a");

    // A press elsewhere ends the edit.
    Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"妙蛙种子a"}));
    field->SetText("");
    EXPECT_TRUE(placeholder->IsEnabled());
}

TEST_F(InputFieldTest, CaretIsDrawnAtTheInsertionPointWhileFocused)
{
    Tap({312, 672});
    Type("ab");
    // Counted while the caret is showing, as the baseline for the comparison after the edit ends.
    const auto quadsWithFocus = ui.GetDrawList().vertices.size();
    Press(Key::Left);
    const Rect caret = text->GetCaretRect(field->GetCaretPosition(), 3);
    const auto& glyphs = text->GetLayout().glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // The caret is centred on the pen position of b, so its width does not affect the check.
    EXPECT_FLOAT_EQ(caret.Center().x, glyphs[1].pen.x) << "between a and b";
    Tap({10, 10});
    EXPECT_EQ(ui.GetDrawList().vertices.size(), quadsWithFocus - 4) << "no caret quad once the edit ended";
}

}  // namespace
