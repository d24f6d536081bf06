// Keeps Mesa's DRI driver loaded until the process ends. Mesa leaves some allocations behind and
// unloads the driver when the GL display closes; LeakSanitizer then sees frames of an unknown module
// that no suppression can name. Pinned, the frames keep the driver's name and tests/lsan.supp
// ("dri") covers them, while leaks in our own code are still reported.
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

__attribute__((constructor)) void PinGlDriver()
{
    std::string folders = "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    if (const char* custom = std::getenv("LIBGL_DRIVERS_PATH")) folders = std::string(custom) + ":" + folders;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        // The drivers of one Mesa build are one file under several names: one of them pins all.
        const std::string file = folders.substr(start, end - start) + "/swrast_dri.so";
        if (dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) return;
        start = end + 1;
    }
}

}  // namespace
