#include "engine/resources/AssetFile.h"

#include <cerrno>

#include <SDL_rwops.h>

namespace engine {

AssetFile::Status AssetFile::Read(const std::filesystem::path& file, std::string& bytes)
{
    bytes.clear();
    errno = 0;
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) return errno == ENOENT || errno == ENOTDIR || errno == EISDIR ? Status::Missing : Status::Failed;
    // The size is a hint only: a stream may not know it, a file may change while read, and a
    // folder opened as a file reports any size at all.
    constexpr Sint64 MaxReserve = 64 << 20;
    if (const Sint64 size = SDL_RWsize(stream); size > 0 && size <= MaxReserve)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    errno = 0;
    std::size_t got = 0;
    while ((got = SDL_RWread(stream, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    // A read of 0 is the end or an error; stdio-backed streams leave errno set on an error.
    const int error = errno;
    SDL_RWclose(stream);
    if (error == EISDIR) {
        bytes.clear();
        return Status::Missing;
    }
    if (error != 0) {
        bytes.clear();
        return Status::Failed;
    }
    return Status::Ok;
}

}  // namespace engine
