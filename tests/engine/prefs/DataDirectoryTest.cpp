/*
 * Checks where the default data directory ends up for different values of XDG_DATA_HOME and HOME.
 * Each test sets or unsets both through a scope guard that puts the old values back, so nothing
 * leaks into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/DataDirectory.h"

using namespace engine;

namespace {

// Sets or unsets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once the variable is changed.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectory, FollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/spiritpod"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/spiritpod"},  // relative: ignored
        {"", "/home/ann", "/home/ann/.local/share/spiritpod"},
        {nullptr, "/home/bob", "/home/bob/.local/share/spiritpod"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both guards end with each pass of the loop, so every case starts from the original
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectory, WithoutHomeUsesTheUsersEntry)
{
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const std::filesystem::path dir = DefaultDataDirectory();
    ASSERT_FALSE(dir.empty());
    // The home directory differs from machine to machine, so only the end of the path is compared.
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_EQ(dir.filename(), "spiritpod");
    EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
