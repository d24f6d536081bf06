#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Utf8.h"
#include "game/data/ForbiddenWords.h"
#include "ContentFixture.h"

namespace {

TEST(ForbiddenWords, TheShippedListRefusesNamesWhateverTheirCaseAndSpacing)
{
    ulm::ForbiddenWords::Clear();
    engine::Resources resources(ContentRoot());
    ulm::ForbiddenWords::Load(resources);
    ASSERT_FALSE(ulm::ForbiddenWords::GetWords().empty());
    // Comment lines are not words.
    for (const std::string& word : ulm::ForbiddenWords::GetWords()) EXPECT_FALSE(word.starts_with("--")) << word;

    struct Case {
        const char* name;
        bool forbidden;
    };
    const std::vector<Case> cases = {
        {"小火龙", false},    {"", false},    {"脑残", true},    {"我是脑残龙", true}, {"脑 残", true},
        {"脑\u3000残", true}, {"FuCk", true}, {"f u c k", true}, {"Fluffy", false},    {"翔云龙", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ulm::ForbiddenWords::isForbidden(c.name), c.forbidden) << c.name;
    EXPECT_EQ(ulm::ForbiddenWords::CheckedName("脑残王", "精灵"), "精灵");
    EXPECT_EQ(ulm::ForbiddenWords::CheckedName("小火龙", "精灵"), "小火龙");

    // A second load keeps the list it has.
    const std::size_t count = ulm::ForbiddenWords::GetWords().size();
    ulm::ForbiddenWords::LoadFromText("另一个词");
    EXPECT_EQ(ulm::ForbiddenWords::GetWords().size(), count);
}

// Every character Unicode classes as white space, put between the letters of a listed word, still
// spells the word; characters that only look blank do not count as white space.
TEST(ForbiddenWords, EveryUnicodeWhiteSpaceIsRemovedFromListAndName)
{
    ulm::ForbiddenWords::Clear();
    ulm::ForbiddenWords::LoadFromText("脑残、坏\u2003蛋\n");
    EXPECT_EQ(ulm::ForbiddenWords::GetWords(), (std::set<std::string>{"脑残", "坏蛋"})) << "spaces inside a listed word";

    struct Case {
        char32_t between;
        bool forbidden;
    };
    const std::vector<Case> cases = {
        {0x0009, true}, {0x000A, true}, {0x000B, true}, {0x000C, true}, {0x000D, true}, {0x0020, true},
        {0x0085, true}, {0x00A0, true}, {0x1680, true}, {0x2000, true}, {0x2001, true}, {0x2002, true},
        {0x2003, true}, {0x2004, true}, {0x2005, true}, {0x2006, true}, {0x2007, true}, {0x2008, true},
        {0x2009, true}, {0x200A, true}, {0x2028, true}, {0x2029, true}, {0x202F, true}, {0x205F, true},
        {0x3000, true},
        // Not white space: a hyphen, a middle dot, and U+200B (a format character).
        {0x2010, false}, {0x00B7, false}, {0x200B, false},
    };
    for (const Case& c : cases) {
        std::string name = "脑";
        engine::utf8::Append(name, c.between);
        name += "残";
        const std::uint32_t code = c.between;
        EXPECT_EQ(ulm::ForbiddenWords::isForbidden(name), c.forbidden) << std::hex << "U+" << code;
        std::string spaced = "坏";
        engine::utf8::Append(spaced, c.between);
        engine::utf8::Append(spaced, c.between);
        spaced += "蛋王";
        EXPECT_EQ(ulm::ForbiddenWords::isForbidden(spaced), c.forbidden) << std::hex << "U+" << code << ", twice";
    }
    // A malformed byte is not taken for white space and does not join the letters around it.
    EXPECT_FALSE(ulm::ForbiddenWords::isForbidden("脑\xff残"));
    ulm::ForbiddenWords::Clear();
}

}  // namespace
