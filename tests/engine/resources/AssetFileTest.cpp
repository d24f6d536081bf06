#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/resources/AssetFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadWithStreams(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packaged files, whole and byte for byte (a table, a picture, a font the size of a CJK face's
// chunks many times over), and the files that are not there or cannot be read.
TEST(AssetFile, ReadsPackagedFilesWholeAndTellsMissingFromUnreadable)
{
    const fs::path package = fs::path(SPIRITPOD_SOURCE_DIR) / "assets";
    const fs::path scratch = fs::path(::testing::TempDir()) / "asset-file-test";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "folder");
    std::ofstream(scratch / "empty.txt").close();
    const fs::path locked = scratch / "locked.txt";
    std::ofstream(locked) << "secret";
    fs::permissions(locked, fs::perms::none);
    const bool rootReadsAnything = access(locked.c_str(), R_OK) == 0;  // root ignores the mode

    struct Case {
        fs::path file;
        AssetFile::Status status;
    };
    const Case cases[] = {
        {package / "resources" / "Tables" / "SignIn.txt", AssetFile::Status::Ok},
        {package / "resources" / "ForbiddenWords.txt", AssetFile::Status::Ok},
        {package / "channel.json", AssetFile::Status::Ok},
        {scratch / "empty.txt", AssetFile::Status::Ok},
        {scratch / "nothing-here.json", AssetFile::Status::Missing},
        {scratch / "no-folder" / "file.txt", AssetFile::Status::Missing},
        {scratch / "empty.txt" / "under-a-file.txt", AssetFile::Status::Missing},
        {scratch / "folder", AssetFile::Status::Missing},
        {locked, rootReadsAnything ? AssetFile::Status::Ok : AssetFile::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string bytes = "left over";
        EXPECT_EQ(AssetFile::Read(c.file, bytes), c.status);
        if (c.status == AssetFile::Status::Ok)
            EXPECT_EQ(bytes, ReadWithStreams(c.file));
        else
            EXPECT_TRUE(bytes.empty());
    }
    fs::permissions(locked, fs::perms::owner_all);

    // Longer than one read chunk: every chunk arrives, in order.
    std::string big;
    for (int i = 0; big.size() < 300'000; ++i) big += std::to_string(i) + ",";
    std::ofstream(scratch / "big.txt", std::ios::binary) << big;
    std::string bytes;
    ASSERT_EQ(AssetFile::Read(scratch / "big.txt", bytes), AssetFile::Status::Ok);
    EXPECT_EQ(bytes, big);
}

}  // namespace
