/*
 * Cuts a text into rows of cell strings. ReadRow takes a line from ReadLine, then walks it with
 * the shared cursor CurrLine and CurrPos; each column reader leaves that cursor on the next
 * delimiter or at the line's end. A quoted cell may call ReadLine itself and so replace CurrLine
 * in the middle of a row. The reader holds only views, so the text must outlive it.
 */
#include "game/data/CsvFileReader.h"

namespace ulm {

// Quoted values that span lines are joined with the platform's newline text.
static constexpr std::string_view NewLine = "\n";

CsvFileReader::CsvFileReader(std::string_view text, EmptyLineBehavior emptyLineBehavior)
    : _text(text), _emptyLineBehavior(emptyLineBehavior)
{
    if (_text.starts_with("\xEF\xBB\xBF")) _text.remove_prefix(3);
}

std::optional<std::string_view> CsvFileReader::ReadLine()
{
    // A final line break adds no extra line: after "a\n" the offset is 2, the size of the text.
    if (_offset >= _text.size()) return std::nullopt;
    const std::size_t end = _text.find_first_of("\r\n", _offset);
    std::string_view line;
    if (end == std::string_view::npos) {
        line = _text.substr(_offset);
        _offset = _text.size();
    } else {
        line = _text.substr(_offset, end - _offset);
        _offset = end + 1;
        // "\r\n" counts as one break, while a lone '\r' or '\n' also ends a line.
        if (_text[end] == '\r' && _offset < _text.size() && _text[_offset] == '\n') ++_offset;
    }
    return line;
}

bool CsvFileReader::ReadRow(std::vector<std::string>& columns)
{
    std::optional<std::string_view> line;
    while (true) {
        line = ReadLine();
        if (!line) return false;
        if (!line->empty()) break;
        switch (_emptyLineBehavior) {
        case EmptyLineBehavior::NoColumns: columns.clear(); return true;
        // This break leaves only the switch; the one after it leaves the loop, and the empty line
        // then parses as one empty cell.
        case EmptyLineBehavior::EmptyColumn: break;
        case EmptyLineBehavior::Ignore: continue;
        case EmptyLineBehavior::EndOfFile: return false;
        }
        break;
    }
    CurrLine = *line;
    CurrPos = 0;
    std::size_t column = 0;
    while (true) {
        std::string value = CurrPos < CurrLine.size() && CurrLine[CurrPos] == GetQuote() ? ReadQuotedColumn()
                                                                                           : ReadUnquotedColumn();
        if (column < columns.size())
            columns[column] = std::move(value);
        else
            columns.push_back(std::move(value));
        ++column;
        // For "a\t" the cursor stops at 1, below the size 2, and steps to 2; the next pass reads
        // an empty second cell and ends here.
        if (CurrPos >= CurrLine.size()) break;
        ++CurrPos;  // the delimiter
    }
    // Drops entries left over from a longer previous row.
    columns.resize(column);
    return true;
}

std::string CsvFileReader::ReadUnquotedColumn()
{
    const std::size_t start = CurrPos;
    const std::size_t end = CurrLine.find(GetDelimiter(), CurrPos);
    CurrPos = end == std::string_view::npos ? CurrLine.size() : end;
    return std::string(CurrLine.substr(start, CurrPos - start));
}

std::string CsvFileReader::ReadQuotedColumn()
{
    ++CurrPos;  // the opening quote
    std::string value;
    while (true) {
        if (CurrPos >= CurrLine.size()) {
            std::optional<std::string_view> next = ReadLine();
            if (!next) break;  // the input ends inside the quotes: so does the value
            // Whatever break the text used, the cell gets NewLine; an empty line inside the quotes
            // adds just that.
            value += NewLine;
            CurrLine = *next;
            CurrPos = 0;
            continue;
        }
        const char c = CurrLine[CurrPos];
        if (c == GetQuote()) {
            // A doubled quote stands for one quote character, so "a""b" reads as a"b.
            if (CurrPos + 1 < CurrLine.size() && CurrLine[CurrPos + 1] == GetQuote()) {
                value += c;
                CurrPos += 2;
                continue;
            }
            ++CurrPos;  // the closing quote
            break;
        }
        value += c;
        ++CurrPos;
    }
    // Text between the closing quote and the next delimiter is kept: "a"b gives ab.
    if (CurrPos < CurrLine.size()) value += ReadUnquotedColumn();
    return value;
}

DataTable CsvFileReader::ReadAll(std::string_view text, int scanRows)
{
    CsvFileReader reader(text, EmptyLineBehavior::NoColumns);
    DataTable table;
    std::vector<std::string> row;
    // Skips rows, not physical lines, so a header cell spanning two lines counts once. Empty lines
    // count as rows here.
    for (int skipped = 0; skipped < scanRows && reader.ReadRow(row); ++skipped) {
    }
    while (reader.ReadRow(row)) table.rows.push_back(row);
    return table;
}

}  // namespace ulm
