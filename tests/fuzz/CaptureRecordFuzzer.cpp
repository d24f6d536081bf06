// A saved capture record on any bytes: whatever parses as JSON is read without a crash, and the
// record read, written back and read again is the same record, read without mending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/capture/Capture.h"

namespace {

bool SameRecord(const Capture& a, const Capture& b)
{
    return a.Id == b.Id && a.Life == b.Life && a.MonsterId == b.MonsterId && a.MonsterLife == b.MonsterLife &&
           a.MonsterTalent == b.MonsterTalent && a.Sort == b.Sort && a.Type == b.Type && a.Level == b.Level &&
           a.Hunger == b.Hunger && a.Ultimate == b.Ultimate && a.UltimateRequiredTimes == b.UltimateRequiredTimes &&
           a.CustomName == b.CustomName && a.WorkingType == b.WorkingType;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    try {
        // The list reader's path: records that are not objects are type errors, nothing else.
        (void)json.get<Capture>();
    } catch (const nlohmann::json::type_error&) {
        if (json.is_object()) std::abort();
        return 0;
    }
    bool mended = false;
    const Capture first = Capture::FromJson(json, &mended);
    const nlohmann::ordered_json written = first.ToJson();
    bool mendedAgain = false;
    const Capture second = Capture::FromJson(nlohmann::ordered_json::parse(written.dump()), &mendedAgain);
    if (!SameRecord(first, second) || mendedAgain) std::abort();
    return 0;
}
