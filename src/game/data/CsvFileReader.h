#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CsvFileCommon.h"
#include "game/data/DataTable.h"

namespace ulm {

// Reads the game's tab-separated text tables (UTF-8, optional byte-order mark). Quoted cells may
// hold tabs, doubled quotes and line breaks; a line ending in a tab has a final empty column.
class CsvFileReader : public CsvFileCommon {
public:
    explicit CsvFileReader(std::string_view text, EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);

    // Reads the next row into `columns`, reusing its entries. False at the end of the input.
    bool ReadRow(std::vector<std::string>& columns);

    // Every row of `text` after the first `scanRows` rows.
    static DataTable ReadAll(std::string_view text, int scanRows);

private:
    std::optional<std::string_view> ReadLine();
    std::string ReadUnquotedColumn();
    std::string ReadQuotedColumn();

    std::string_view _text;
    std::size_t _offset = 0;  // start of the next unread line in _text
    std::string_view CurrLine;
    std::size_t CurrPos = 0;
    EmptyLineBehavior _emptyLineBehavior;
};

}  // namespace ulm
