/*
 * Builds small folder trees on disk and checks which data folder FindPackagedData picks for a
 * binary path in each.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/PackagedData.h"

using namespace engine;

namespace {

// An installed tree (usr/games/spiritpod with usr/share/spiritpod/resources) and a build tree
// (a binary with nothing next to it).
TEST(PackagedDataTest, AnInstalledBinaryReadsItsOwnShareFolderAndABuildTheFallback)
{
    const std::filesystem::path root = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "packaged-data";
    // Clears what an aborted run may have left, since a stray resources folder would change the
    // answers below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "usr/games");
    std::filesystem::create_directories(root / "usr/share/spiritpod/resources");
    std::filesystem::create_directories(root / "build");
    std::filesystem::create_directories(root / "half/share/spiritpod");  // no resources inside
    std::filesystem::create_directories(root / "half/games");
    const std::filesystem::path fallback = "/the/build/assets";

    // The binaries themselves are never created, so the folders alone decide. Paths compare by
    // spelling, so the result must not contain a "games/.." step.
    EXPECT_EQ(FindPackagedData(root / "usr/games/spiritpod", fallback), root / "usr/share/spiritpod");
    EXPECT_EQ(FindPackagedData(root / "build/spiritpod", fallback), fallback);
    EXPECT_EQ(FindPackagedData(root / "half/games/spiritpod", fallback), fallback) << "a share folder without resources";
    EXPECT_EQ(FindPackagedData({}, fallback), fallback) << "no known binary";
    // Only non-emptiness is checked, as the path depends on where the test binary runs.
    EXPECT_FALSE(CurrentExecutable().empty());
    std::filesystem::remove_all(root);
}

}  // namespace
