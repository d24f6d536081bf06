/*
 * Exercises Resources against real files in a temporary folder made for each test. A test writes
 * its files, calls Make for a Resources with an empty cache, loads by path, then checks both the
 * returned value and the lines a LogCapture collected. A failed load shows as a null, an empty
 * optional or a placeholder picture plus a log line, so the log is half of what is checked. A
 * LogCapture sees only what is logged after it is made, which is why it stands just before the
 * calls it judges.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Collects the log lines written during its life.
class LogCapture {
public:
    // The listener holds this object's address and copies each message into a string, since a
    // string_view need not outlive the call. Members are initialised in the order they are
    // declared, so lines already exists when the listener is added.
    LogCapture()
        : _id(log::AddListener([this](log::Level, std::string_view message) { lines.emplace_back(message); }))
    {
    }
    // Runs before lines is destroyed, so no later message can be appended to a dead vector.
    ~LogCapture() { log::RemoveListener(_id); }
    // A copy would carry the same _id and remove the listener a second time, while the listener
    // went on writing to the first object. Declaring these also leaves the class without a move.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Looks at one line at a time, so a text that spans two messages is not found.
    bool Contains(std::string_view text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Joins the lines for failure messages, so that a failed expectation shows what was logged
    // instead.
    std::string All() const
    {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    // Public because tests also count the lines, to prove that a fault was reported once and not
    // again.
    std::vector<std::string> lines;

private:
    std::uint64_t _id;
};

enum class Kind { Wild, Normal };

// What the test builder reads out of a monster file.
class Stats : public Component {
    ENGINE_COMPONENT(Stats)
public:
    std::string displayName;
    int hp = 0;
    float speed = 0;
    Kind kind = Kind::Wild;
    Color color;
};

// A builder with an explicit schema, as the game's builders are written.
std::unique_ptr<GameObject> BuildMonster(JsonReader& content, std::string_view)
{
    auto root = std::make_unique<GameObject>();
    auto* stats = root->AddComponent<Stats>();
    // Fields read without a default are required: leaving out hp is reported as missing. Those
    // with a default, speed and color, may be absent.
    stats->displayName = content.GetString("name");
    stats->hp = content.GetInt("hp");
    stats->speed = content.GetFloat("speed", 1.0f);
    // The pairs are the whole set of accepted names, and the report for an unknown one lists them
    // in this order: "wild, normal".
    stats->kind = content.GetEnum<Kind>("kind", {{"wild", Kind::Wild}, {"normal", Kind::Normal}});
    stats->color = content.GetColor("color", Color::White());
    // Each part has a reader that knows its place in the file, so a bad size in the second part is
    // reported as parts[1].size.
    for (JsonReader& part : content.GetOptionalArray("parts")) {
        GameObject* child = root->CreateChild(part.GetString("name"));
        child->GetTransform().SetLocalScale(part.GetVector3("size"));
    }
    // A value of the right type can still be refused by the builder: -5 reads as an integer, is
    // failed here, and Load then gives null although a root was built.
    if (stats->hp < 0) content.Fail("hp", "expected a positive number");
    return root;
}

// Gives the required fields only; extra goes in unescaped before the closing brace, so it must
// begin with a comma. Monster(30) has the name 怪兽30, hp 30 and kind wild.
std::string Monster(int hp, std::string_view extra = "")
{
    return "{\"name\": \"怪兽" + std::to_string(hp) + "\", \"hp\": " + std::to_string(hp) + ", \"kind\": \"wild\"" +
           std::string(extra) + "}";
}

class ResourcesTest : public ::testing::Test {
protected:
    // mkdtemp needs the parent folder to exist and replaces the X's inside pattern itself, so base
    // is taken from pattern only after the call. root lies one level below base, which leaves room
    // for files that are outside the resources folder yet still removed with the test.
    ResourcesTest()
    {
        const fs::path parent = fs::path(SPIRITPOD_BINARY_DIR) / "test-tmp";
        fs::create_directories(parent);
        std::string pattern = (parent / "resources-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        base = pattern;
        root = base / "resources";
        fs::create_directories(root);
    }
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the whole test program.
    ~ResourcesTest() override
    {
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // Replaces a file that is already there. The stream is a temporary, closed at the end of its
    // statement, so the bytes can be read by the next load.
    void Write(const fs::path& relative, std::string_view bytes)
    {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A fresh Resources over the folder, with the counting monster builder.
    Resources& Make()
    {
        // Destroys the Resources of an earlier call, so references to it must not be used
        // afterwards. A test calls Make again when it has changed a file whose result, good or
        // failed, is already cached.
        resources = std::make_unique<Resources>(root);
        resources->RegisterBuilder("Monsters", [this](JsonReader& content, std::string_view path) {
            ++builds;
            return BuildMonster(content, path);
        });
        return *resources;
    }

    fs::path base;
    fs::path root;
    std::unique_ptr<Resources> resources;
    // Counts runs of the Monsters builder only, and is not reset by Make.
    int builds = 0;
};

TEST_F(ResourcesTest, TemplateIsBuiltOnceByItsFoldersBuilderAndCached)
{
    Write("Monsters/Monster3.json",
          Monster(30, R"(, "speed": 2, "color": "#ff8000", "parts": [{"name": "head", "size": [1, 2, 3]}])"));
    Write("Monsters/Bosses/King.json", Monster(99));
    Resources& r = Make();

    const GameObject* monster = r.Load("Monsters/Monster3");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(r.Load("Monsters/Monster3"), monster) << "the same cached template";
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(monster->GetName(), "Monster3");
    EXPECT_FALSE(monster->IsActiveInHierarchy()) << "a template is never live";
    const Stats* stats = r.Load<Stats>("Monsters/Monster3");
    ASSERT_EQ(stats, monster->GetComponent<Stats>());
    EXPECT_EQ(stats->displayName, "怪兽30");
    EXPECT_EQ(stats->hp, 30);
    EXPECT_EQ(stats->speed, 2.0f);
    // The hex pair 80 is 128, hence 128 / 255 for green; a colour of six digits is opaque.
    EXPECT_EQ(stats->color, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    ASSERT_NE(monster->Find("head"), nullptr);
    EXPECT_EQ(monster->Find("head")->GetTransform().GetLocalScale(), Vector3(1, 2, 3));

    // A deeper folder falls back to the nearest registered one, until it gets its own builder.
    EXPECT_EQ(r.Load<Stats>("Monsters/Bosses/King")->hp, 99);
    // The new builder makes an object without Stats, which is how the next checks tell it from the
    // Monsters one: Load<Stats> gives null while plain Load finds the template. Queen is a new
    // file because King is already cached.
    r.RegisterBuilder("Monsters/Bosses", [](JsonReader&, std::string_view) { return std::make_unique<GameObject>(); });
    Write("Monsters/Bosses/Queen.json", Monster(98));
    EXPECT_EQ(r.Load<Stats>("Monsters/Bosses/Queen"), nullptr);
    EXPECT_NE(r.Load("Monsters/Bosses/Queen"), nullptr);

    // The engine's scene copies the template; the template itself stays out of the scene.
    Engine engine;
    // This is a second Resources, reached through the engine's context; the template copied below
    // still belongs to r.
    Resources& installed = Resources::Install(engine, root);
    EXPECT_EQ(engine.GetContext().Get<Resources>(), &installed);
    GameObject* copy = engine.GetScene().Instantiate(*monster);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetComponent<Stats>()->hp, 30);
    EXPECT_EQ(monster->GetScene(), nullptr);
}

TEST_F(ResourcesTest, SeriesEndsAtTheFirstMissingNumberAndKeepsThePlaceOfABrokenOne)
{
    // Each file's hp is ten times its number, so a template that landed in the wrong place of the
    // series would show.
    for (int n : {0, 1, 2, 4, 5}) Write("Monsters/Monster" + std::to_string(n) + ".json", Monster(n * 10));
    Resources& r = Make();
    LogCapture log;

    std::vector<const GameObject*> series = r.LoadSeries("Monsters/Monster");
    ASSERT_EQ(series.size(), 3u) << "Monster3 is missing: 4 and 5 stay hidden";
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(series[n], r.Load("Monsters/Monster" + std::to_string(n)));
        EXPECT_EQ(series[n]->GetComponent<Stats>()->hp, n * 10);
    }
    EXPECT_FALSE(log.Contains("not found")) << "the end of a series is not a fault:\n" << log.All();
    // Counting may start above zero: from 4 it finds 4 and 5 and ends at the missing 6.
    EXPECT_EQ(r.LoadSeries("Monsters/Monster", 4).size(), 2u);
    EXPECT_TRUE(r.LoadSeries("Traders/Trader").empty());

    // A broken file keeps its place, empty: the later ones load under their own numbers.
    Write("Monsters/Monster1.json", "{ broken");
    // A new Resources is needed, since the former one has the good Monster1 cached. Whoever walks
    // a series must expect a null inside it: only a missing file ends it, not a broken one.
    series = Make().LoadSeries("Monsters/Monster");
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[1], nullptr);
    ASSERT_NE(series[2], nullptr);
    EXPECT_EQ(series[2]->GetComponent<Stats>()->hp, 20);
    EXPECT_TRUE(log.Contains("Monsters/Monster1.json: invalid JSON")) << log.All();
    EXPECT_TRUE(log.Contains("Monsters/Monster1.json did not load; number 1 of Monsters/Monster is left out"))
        << log.All();
}

TEST_F(ResourcesTest, BrokenContentIsReportedWithFileFieldAndReasonAndSkipped)
{
    struct Case {
        const char* content;
        const char* reported;
    };
    // The expected text is searched for within a line, so some cases leave out the file name.
    // Cases that parse have a single faulty field, which leaves no doubt about what is reported.
    // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0 and pass as a valid hp, so the
    // range has to be checked before narrowing.
    const Case cases[] = {
        {R"({"name": "a", "hp": 3, "kind": "wild",})", "Monsters/Monster0.json: invalid JSON: parse error at line 1"},
        {R"({"name": "a", "hp": 3, "ki)", "Monsters/Monster0.json: invalid JSON"},
        {R"({"name": "a", "hp": 3, "speed": 1e999})", "Monsters/Monster0.json: invalid JSON"},  // too large for a double
        {"[1, 2]", "Monsters/Monster0.json: expected an object at the top, found array"},
        {R"({"name": "a", "hp": "ten", "kind": "wild"})", "Monsters/Monster0.json: field 'hp': expected an integer, found string \"ten\""},
        {R"({"name": "a", "hp": 2.5, "kind": "wild"})", "Monsters/Monster0.json: field 'hp': expected an integer, found number 2.5"},
        {R"({"name": "a", "kind": "wild"})", "Monsters/Monster0.json: field 'hp': missing"},
        {R"({"name": "a", "hp": 4294967296, "kind": "wild"})", "field 'hp': integer out of range"},
        {R"({"name": "a", "hp": -5, "kind": "wild"})", "field 'hp': expected a positive number"},
        {R"({"name": "a", "hp": 3, "kind": "boss"})", "field 'kind': 'boss' is not one of: wild, normal"},
        {R"({"name": "a", "hp": 3, "kind": "wild", "speed": true})", "field 'speed': expected a number, found boolean true"},
        {R"({"name": "a", "hp": 3, "kind": "wild", "color": "#12345"})", "field 'color': expected a colour"},
        {R"({"name": "a", "hp": 3, "kind": "wild", "parts": [{"name": "arm", "size": [1, 1, 1]}, {"name": "leg", "size": [1, 1]}]})",
         "Monsters/Monster0.json: field 'parts[1].size': expected an array of 3 numbers, found array [1,1]"},
        {R"({"name": "a", "hp": 3, "kind": "wild", "parts": [7]})", "field 'parts[0]': expected an object, found number 7"},
    };
    Write("Monsters/Monster1.json", Monster(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Write("Monsters/Monster0.json", c.content);
        // Without a new Resources the failure remembered for Monster0 would answer for all the
        // later cases.
        Resources& r = Make();
        LogCapture log;
        EXPECT_EQ(r.Load("Monsters/Monster0"), nullptr);
        EXPECT_TRUE(log.Contains(c.reported)) << log.All();
        // Taken between the two loads, so that the comparison does not depend on how many lines
        // the first failure wrote.
        const std::size_t reported = log.lines.size();
        EXPECT_EQ(r.Load("Monsters/Monster0"), nullptr);
        EXPECT_EQ(log.lines.size(), reported) << "a failed template is remembered, not read and reported again";
        EXPECT_NE(r.Load("Monsters/Monster1"), nullptr) << "the game goes on with the other templates";
    }
}

TEST_F(ResourcesTest, MissingFilesAndBuildersAreReported)
{
    Write("Maps/Map0.json", "{}");
    Resources& r = Make();
    LogCapture log;
    EXPECT_EQ(r.Load("Monsters/Monster9"), nullptr);
    EXPECT_TRUE(log.Contains("Monsters/Monster9.json not found")) << log.All();

    EXPECT_EQ(r.Load("Maps/Map0"), nullptr);
    EXPECT_TRUE(log.Contains("no template builder is registered for 'Maps/Map0'")) << log.All();
    // Unlike broken content, a missing builder is not remembered as a failure: the same path loads
    // once its folder has one.
    r.RegisterBuilder("Maps", [](JsonReader&, std::string_view) { return std::make_unique<GameObject>(); });
    EXPECT_NE(r.Load("Maps/Map0"), nullptr) << "a builder registered later still serves the path";

    // The empty folder name stands for the resources folder itself, where Bubble.json lies. A
    // builder that returns null without reporting a fault still gets a line in the log.
    r.RegisterBuilder("", [](JsonReader&, std::string_view) { return nullptr; });
    Write("Bubble.json", "{}");
    EXPECT_EQ(r.Load("Bubble"), nullptr);
    EXPECT_TRUE(log.Contains("Bubble.json: the builder made no template")) << log.All();
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused)
{
    // Readable files just outside the folder: a lexical escape would reach them.
    std::ofstream(base / "secret.json") << Monster(1);
    // Both endings are needed because Load adds .json to a path and LoadText adds .txt.
    std::ofstream(base / "secret.txt") << "secret";
    Write("Monsters/Monster0.json", Monster(0));
    Resources& r = Make();
    r.RegisterBuilder("", BuildMonster);

    const std::string absolute = (base / "secret").string();
    // Some of these lead to an existing file inside the folder and are refused for their spelling
    // alone, such as the doubled slash. The last one is given its length, 19, so that the zero
    // byte and the x after it stay in the string; read as a C string it would end early and name
    // the existing Monster0.
    const std::vector<std::string> paths = {
        "../secret", absolute, "Monsters/../../secret", "./Monsters/Monster0", "Monsters//Monster0",
        "Monsters/", "", "..\\secret", std::string("Monsters/Monster0\0x", 19),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(r.Load(path), nullptr);
        EXPECT_FALSE(r.LoadText(path));
        // One line from each of the two calls.
        EXPECT_EQ(log.lines.size(), 2u) << log.All();
        EXPECT_TRUE(log.Contains("is not a path inside the resources folder; refused")) << log.All();
    }
    EXPECT_EQ(builds, 0);
    EXPECT_NE(r.Load("Monsters/Monster0"), nullptr);
}

TEST_F(ResourcesTest, TextAssetsAreReadWhole)
{
    Write("ForbiddenWords.txt", "\xEF\xBB\xBF笨蛋\n坏人\n");
    Write("Tables/MonsterTable.txt", "id\tname\n0\t火龙\n");
    Resources& r = Make();
    EXPECT_EQ(r.LoadText("ForbiddenWords"), "笨蛋\n坏人\n") << "the byte order mark is dropped";
    EXPECT_EQ(r.LoadText("Tables/MonsterTable"), "id\tname\n0\t火龙\n");
    LogCapture log;
    EXPECT_FALSE(r.LoadText("Tables/Missing"));
    EXPECT_TRUE(log.Contains("Tables/Missing.txt not found")) << log.All();
}

// The same pictures, the same placeholders and the same reports, whether the folder was decoded
// ahead on the prefetch thread or not: a broken picture is still reported when it is asked for.
TEST_F(ResourcesTest, SpritesDecodeToTexturesOrFallBackToThePlaceholder)
{
    // 2 x 3 pixels, each one distinct, rows top to bottom.
    const int width = 2, height = 3;
    std::vector<std::uint8_t> pixels;
    // The bytes run from 0 to 5 * 40 + 3 * 7 = 221, so none overflows, and no two are equal
    // because 3 * 7 is less than 40. Swapped rows, swapped channels or colours multiplied by alpha
    // would therefore fail the comparison.
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(i * 40 + c * 7));
    // The PNG writer does not create folders. The format is lossless, so the decoded pixels can be
    // compared exactly.
    fs::create_directories(root / "MonsterLockIcon");
    ASSERT_TRUE(stbi_write_png((root / "MonsterLockIcon/locket0.png").c_str(), width, height, 4, pixels.data(), width * 4));
    Write("MonsterLockIcon/locket1.png", "this is no picture");

    for (const bool prefetched : {false, true}) {
        SCOPED_TRACE(prefetched ? "prefetched" : "decoded when asked for");
        Resources& r = Make();
        if (prefetched) {
            LogCapture log;
            // The folder that does not exist and the broken locket1 add no line at this point.
            r.PrefetchSprites({"MonsterLockIcon", "NoSuchFolder", "../MonsterLockIcon"});
            EXPECT_EQ(log.lines.size(), 1u) << "only the path leaving the folder, refused:\n" << log.All();
        }

        std::shared_ptr<Sprite> sprite = r.LoadSprite("MonsterLockIcon/locket0");
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->texture->GetWidth(), width);
        EXPECT_EQ(sprite->texture->GetHeight(), height);
        EXPECT_EQ(sprite->texture->GetPixels(), pixels);
        EXPECT_EQ(r.LoadSprite("MonsterLockIcon/locket0"), sprite) << "decoded once";

        const std::vector<std::uint8_t> magenta = {255, 0, 255, 255};
        // A broken picture, a missing one and a refused path all give a usable sprite, so callers
        // need no null check.
        for (const char* bad : {"MonsterLockIcon/locket1", "MonsterLockIcon/locket2", "../locket"}) {
            SCOPED_TRACE(bad);
            LogCapture log;
            std::shared_ptr<Sprite> placeholder = r.LoadSprite(bad);
            ASSERT_TRUE(placeholder && placeholder->texture);
            const auto& p = placeholder->texture->GetPixels();
            ASSERT_GE(p.size(), 4u);
            EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 4), magenta);
            EXPECT_EQ(log.lines.size(), 1u) << log.All();
        }
        LogCapture log;
        EXPECT_TRUE(log.lines.empty());
        r.LoadSprite("MonsterLockIcon/locket1");
        EXPECT_TRUE(log.lines.empty()) << "a failed picture is reported once";
    }
}

}  // namespace
