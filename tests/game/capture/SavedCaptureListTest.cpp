/*
 * Holds the directly written save text of capture records to the output of nlohmann's dump, byte
 * for byte. Single records are compared first, then a whole list that is changed and written
 * repeatedly through one SavedCaptureList. That object carries its knowledge from one write to the
 * next, so the last test also counts how many records it serialised anew.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/capture/Capture.h"
#include "game/capture/SavedCaptureList.h"

namespace {

// Takes the record by value and returns the edited copy, so that a table row can be built in one
// expression.
Capture With(Capture c, const std::function<void(Capture&)>& edit)
{
    edit(c);
    return c;
}

// What the list's save has always been: nlohmann's compact dump of the records' ToJson.
std::string FullDump(const std::vector<Capture>& records)
{
    // ordered_json keeps keys in the order they were inserted, where plain json would sort them
    // and could change the text.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Capture& record : records) list.push_back(record.ToJson());
    return list.dump();
}

// The direct writer against the tree it replaces, on the values a player's records can hold.
TEST(SavedCaptureList, RecordTextIsTheDumpOfItsJson)
{
    const struct Case {
        const char* name;
        Capture record;
    } cases[] = {
        {"an empty slot, no name yet", Capture(1, 1)},
        {"a monster, empty name", Capture(2, 2, 17)},
        {"the record read back from a save", Capture()},
        {"every field set",
         With(Capture(7, 3, 40),
              [](Capture& c) {
                  c.MonsterTalent = 100, c.MonsterLife = 10, c.Type = 1, c.Level = 37, c.Hunger = 0, c.Ultimate = true;
                  c.UltimateRequiredTimes = 4, c.WorkingType = WorkingType::Spring, c.CustomName = "Rex";
              })},
        {"extreme ints",
         With(Capture(INT_MAX, INT_MIN, INT_MAX),
              [](Capture& c) { c.Life = INT_MIN, c.Hunger = INT_MAX, c.Level = -5, c.UltimateRequiredTimes = INT_MIN; })},
        {"a Chinese name", With(Capture(3, 3, 5), [](Capture& c) { c.CustomName = "小火龙"; })},
        {"quote and backslash", With(Capture(3, 3, 5), [](Capture& c) { c.CustomName = R"(a"b\c)"; })},
        {"control characters and DEL", With(Capture(3, 3, 5), [](Capture& c) { c.CustomName = std::string("\n\t\x01\x7f", 4); })},
        {"a NUL inside", With(Capture(3, 3, 5), [](Capture& c) { c.CustomName = std::string("a\0b", 3); })},
        {"each work",
         With(Capture(4, 4, 8), [](Capture& c) { c.WorkingType = WorkingType::Fruit, c.Hunger = 1'000'000; })},
    };
    for (const Case& c : cases) {
        // Text already in the buffer has to survive: AppendJson adds to the end and clears
        // nothing.
        std::string text = "prefix:";
        c.record.AppendJson(text);
        EXPECT_EQ(text, "prefix:" + c.record.ToJson().dump()) << c.name;
    }
}

TEST(SavedCaptureList, NameThatIsNotUtf8IsRefusedAsTheDumpRefusesIt)
{
    // The bytes ff and fe never occur in UTF-8. By default dump throws on them, and the direct
    // writer has to throw the same type.
    const Capture broken = With(Capture(1, 1, 2), [](Capture& c) { c.CustomName = "\xff\xfe"; });
    std::string text;
    EXPECT_THROW(broken.AppendJson(text), nlohmann::json::type_error);
    EXPECT_THROW(broken.ToJson().dump(), nlohmann::json::type_error);
}

// The list as the collection changes it, one save after each change: every text must equal the
// whole list serialised anew, and only the records that changed are written again.
TEST(SavedCaptureList, EachSaveEqualsTheFullSerialisationAndRewritesOnlyTheChange)
{
    std::vector<Capture> records;
    for (int i = 0; i < 25; ++i) records.push_back(Capture(i + 1, i + 1, i * 3));
    SavedCaptureList saved;
    ASSERT_EQ(saved.Write(records), FullDump(records));
    EXPECT_EQ(saved.LastRewritten(), 25);

    // The steps build on each other, so their order matters. Changes are found by slot and by
    // value: a swap costs two, assigning the same level none. Shrinking to 10 rewrites nothing
    // although the text gets shorter. The slot added next counts because it has to be written in
    // its new form, and freeing all 11 slots then rewrites 11.
    const struct Step {
        const char* name;
        std::function<void(std::vector<Capture>&)> change;
        int rewritten;
    } steps[] = {
        {"nothing changed", [](auto&) {}, 0},
        {"a worker's hunger taken", [](auto& r) { r[2].Hunger = 6; }, 1},
        {"three hungers taken", [](auto& r) { r[0].Hunger = 1, r[1].Hunger = 2, r[2].Hunger = 3; }, 3},
        {"a name given", [](auto& r) { r[9].CustomName = "小火龙"; }, 1},
        {"a name cleared", [](auto& r) { r[9].CustomName.reset(); }, 1},
        {"the same value written again", [](auto& r) { r[4].Level = r[4].Level; }, 0},
        {"a slot added", [](auto& r) { r.push_back(Capture(26, 26, 9)); }, 1},
        {"an empty slot added", [](auto& r) { r.push_back(Capture(27, 27)); }, 1},
        {"two slots swap places", [](auto& r) { std::swap(r[0], r[1]); }, 2},
        {"the list reread shorter", [](auto& r) { r.resize(10); }, 0},
        {"and grown back to a different slot", [](auto& r) { r.push_back(Capture(11, 11)); }, 1},
        {"every slot freed, the empty one gets its empty name", [](auto& r) { for (Capture& c : r) c.FreeMonster(); }, 11},
        {"emptied", [](auto& r) { r.clear(); }, 0},
        {"a first slot again", [](auto& r) { r.push_back(Capture(1, 1)); }, 1},
    };
    for (const Step& step : steps) {
        // The records are edited directly and the list is not told; Write has to find the
        // difference itself.
        step.change(records);
        EXPECT_EQ(saved.Write(records), FullDump(records)) << step.name;
        // Describes the latest Write, so it is read after it.
        EXPECT_EQ(saved.LastRewritten(), step.rewritten) << step.name;
    }
}

}  // namespace
