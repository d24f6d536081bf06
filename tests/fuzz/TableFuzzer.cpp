// The tab-separated table reader on any bytes, under each of its empty-line rules: it ends, and
// the cells it yields hold no more bytes than the text (quotes and separators are not kept).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/CsvFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the empty-line rule and the header rows to skip.
    const auto emptyLines = static_cast<ulm::EmptyLineBehavior>(data[0] % 4);
    const int scanRows = (data[0] >> 2) % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    ulm::CsvFileReader reader(text, emptyLines);
    std::vector<std::string> columns;
    std::size_t rows = 0, bytes = 0;
    while (reader.ReadRow(columns)) {
        for (const std::string& cell : columns) bytes += cell.size();
        if (bytes > text.size() || ++rows > text.size() + 1) std::abort();
    }
    const ulm::DataTable table = ulm::CsvFileReader::ReadAll(text, scanRows);
    if (table.rows.size() > text.size() + 1) std::abort();
    return 0;
}
