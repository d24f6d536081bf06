/*
 * Joins the records' JSON into one array, serialising a record again only when it differs from the
 * one cached at its position.
 */
#include "game/capture/SavedCaptureList.h"

std::string SavedCaptureList::Write(const std::vector<Capture>& records)
{
    _entries.resize(records.size());
    _lastRewritten = 0;
    std::size_t length = 2 + records.size();  // the brackets and the commas, one too many
    for (std::size_t i = 0; i < records.size(); ++i) {
        Entry& entry = _entries[i];
        // An entry just added by resize has no text yet, so it is written even if its default
        // record equals the new one.
        if (entry.text.empty() || !(entry.record == records[i])) {
            entry.record = records[i];
            entry.text.clear();
            entry.record.AppendJson(entry.text);
            ++_lastRewritten;
        }
        length += entry.text.size();
    }
    std::string text;
    text.reserve(length);
    text += '[';
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) text += ',';
        text += _entries[i].text;
    }
    text += ']';
    return text;
}
