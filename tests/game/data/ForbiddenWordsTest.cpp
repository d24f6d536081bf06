#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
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

}  // namespace
