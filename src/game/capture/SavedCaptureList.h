#pragma once

#include <string>
#include <vector>

#include "game/capture/Capture.h"

// The saved text of the capture slot list: the records' ToJson in order, as one compact JSON array
// (character for character what nlohmann's dump of the list gives). A save follows every change of
// a slot and the list only grows, so the text is made from what changed: each position keeps the
// record it last wrote and that record's text, and an equal record reuses the text; the whole text
// is then the join. What it keeps is a function of the records alone, never of what the store
// holds, so it cannot go stale.
class SavedCaptureList {
public:
    // The list's text; records that differ from the last call at their position are written anew.
    std::string Write(const std::vector<Capture>& records);
    // Records written anew by the last Write.
    int LastRewritten() const { return _lastRewritten; }

private:
    struct Entry {
        Capture record;
        std::string text;  // record.AppendJson
    };
    std::vector<Entry> _entries;  // by position in the list
    int _lastRewritten = 0;
};
