#pragma once

namespace ulm {

// How a reader treats an empty line of a table.
enum class EmptyLineBehavior {
    NoColumns = 0,    // a row with no columns
    EmptyColumn = 1,  // a row with one empty column
    Ignore = 2,       // skipped
    EndOfFile = 3,    // ends the input
};

// The characters that structure a delimiter-separated table. The game's tables are tab-separated
// with double quotes; nothing changes these.
class CsvFileCommon {
public:
    static constexpr int DelimiterIndex = 0;
    static constexpr int QuoteIndex = 1;

    char GetDelimiter() const { return SpecialChars[DelimiterIndex]; }
    void SetDelimiter(char c) { SpecialChars[DelimiterIndex] = c; }
    char GetQuote() const { return SpecialChars[QuoteIndex]; }
    void SetQuote(char c) { SpecialChars[QuoteIndex] = c; }

protected:
    char SpecialChars[4] = {'\t', '"', '\r', '\n'};
};

}  // namespace ulm
