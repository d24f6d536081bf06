/*
 * Checks the skeleton reader from both sides: a table of single faults, each of which must give
 * exactly one error with the exact text, and the unspoiled skeleton, which must read with no error
 * and keep its order. Each row edits its own copy of the JSON in memory and then goes through the
 * same read, so rows do not affect one another. The whole message is compared, so a change of
 * wording in the reader shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SkeletonFixture.h"

namespace {

// One fault written into the good file, and the error it must give (file and field named).
struct FaultRow {
    const char* what;
    // Edits the JSON in place before it is read. It may leave one fault only, since the test
    // accepts a single error.
    std::function<void(nlohmann::json&)> damage;
    const char* error;
};

// Called by googletest when it prints a parameter, so a failing row shows its description.
void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.what; }

class SkeletonJsonFaultTest : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SkeletonJsonFaultTest, AFaultIsReportedWithTheFileAndTheField)
{
    const FaultRow& row = GetParam();
    nlohmann::json json = ArmSkeleton();
    row.damage(json);
    const ReadResult read = ReadSkeleton(json);
    // The count is asserted first because front() below needs an entry. The failure text guards
    // back() in the same way, for the case of an empty list.
    ASSERT_EQ(read.errors.size(), 1u) << (read.errors.empty() ? std::string("no error") : read.errors.back());
    EXPECT_EQ(read.errors.front(), row.error);
}

// Paths in the messages count from 0 and refer to the spoiled file. After the swap, hand sits at
// bones[1] and names arm, which now comes after it; the bone pushed onto the list of three becomes
// bones[3]. A key time of -1 is out of order because the key before it is at 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonJsonFaultTest,
    ::testing::Values(
        FaultRow{"a parent listed after its child", [](nlohmann::json& j) { std::swap(j["bones"][1], j["bones"][2]); },
                 "Skeletons/Test.json: field 'bones[1].parent': no bone 'arm' listed before it"},
        FaultRow{"two bones of one name", [](nlohmann::json& j) { j["bones"].push_back({{"name", "arm"}}); },
                 "Skeletons/Test.json: field 'bones[3].name': a second bone named 'arm'"},
        FaultRow{"a slot on no bone", [](nlohmann::json& j) { j["slots"][1]["bone"] = "leg"; },
                 "Skeletons/Test.json: field 'slots[1].bone': no bone 'leg'"},
        FaultRow{"a slot showing what it does not have", [](nlohmann::json& j) { j["slots"][0]["attachment"] = "dim"; },
                 "Skeletons/Test.json: field 'slots[0].attachment': the slot has no attachment 'dim'"},
        FaultRow{"an attachment without a size", [](nlohmann::json& j) { j["slots"][1]["attachments"][0].erase("width"); },
                 "Skeletons/Test.json: field 'slots[1].attachments[0].width': missing"},
        FaultRow{"a timeline of an unknown bone",
                 [](nlohmann::json& j) { j["animations"][0]["timelines"][0]["bone"] = "leg"; },
                 "Skeletons/Test.json: field 'animations[0].timelines[0].bone': no bone 'leg'"},
        FaultRow{"keys out of order",
                 [](nlohmann::json& j) { j["animations"][0]["timelines"][0]["keys"][1]["time"] = -1; },
                 "Skeletons/Test.json: field 'animations[0].timelines[0].keys[1].time': keys must be listed in "
                 "increasing time"},
        FaultRow{"an unknown curve",
                 [](nlohmann::json& j) { j["animations"][0]["timelines"][0]["keys"][0]["curve"] = "wobbly"; },
                 "Skeletons/Test.json: field 'animations[0].timelines[0].keys[0].curve': unknown curve 'wobbly' "
                 "(linear, stepped or an ease such as outBack)"},
        FaultRow{"an unknown kind of timeline",
                 [](nlohmann::json& j) { j["animations"][0]["timelines"][0]["type"] = "shear"; },
                 "Skeletons/Test.json: field 'animations[0].timelines[0].type': 'shear' is not one of: rotate, "
                 "translate, scale, color, attachment"},
        FaultRow{"an attachment key naming none of the slot's",
                 [](nlohmann::json& j) { j["animations"][1]["timelines"][1]["keys"][0]["name"] = "dim"; },
                 "Skeletons/Test.json: field 'animations[1].timelines[1].keys[0].name': the slot has no attachment "
                 "'dim'"},
        FaultRow{"two animations of one name", [](nlohmann::json& j) { j["animations"][2]["name"] = "swing"; },
                 "Skeletons/Test.json: field 'animations[2].name': a second animation named 'swing'"},
        FaultRow{"empty bounds", [](nlohmann::json& j) { j["bounds"]["width"] = 0; },
                 "Skeletons/Test.json: field 'bounds': expected a positive width and height"}));

TEST(SkeletonJsonTest, TheGoodFileReadsWithoutFaultAndInItsOrder)
{
    const ReadResult read = ReadSkeleton(ArmSkeleton());
    EXPECT_TRUE(read.errors.empty());
    ASSERT_EQ(read.data->bones.size(), 3u);
    // Parents are held as indices into the same list: hand, at 2, hangs on arm, at 1.
    EXPECT_EQ(read.data->bones[2].parent, 1);
    ASSERT_EQ(read.data->slots.size(), 2u);
    EXPECT_EQ(read.data->slots[0].name, "lamp") << "slots keep the draw order of the file";
    // The file names the attachment "on"; the reader turns the name into its index in the slot's
    // list, 0.
    EXPECT_EQ(read.data->slots[0].attachment, 0);
    // This is the first hand scale key of "grow", the one key in the skeleton that writes a curve.
    EXPECT_EQ(read.data->animations[2].timelines[0].keys[0].curve.stepped, true);
}

}  // namespace
