/*
 * Ties a scratch directory to the life of an object: the constructor makes it or throws, paths
 * inside it are built with operator/, and the destructor deletes the tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh directory under the build tree, removed with everything in it at the end of the test.
class TempDirectory {
public:
    explicit TempDirectory(const char* label = "prefs")
    {
        const std::filesystem::path parent = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-tmp";
        std::filesystem::create_directories(parent);
        std::string pattern = (parent / (std::string(label) + "-XXXXXX")).string();
        // mkdtemp replaces the six X's in place, so pattern holds the real name only after the
        // call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        _path = pattern;
    }
    ~TempDirectory()
    {
        // With an error code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};
