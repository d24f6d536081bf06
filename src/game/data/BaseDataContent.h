#pragma once

#include <string>
#include <vector>

// A record of a data table: one row, keyed by ID (text-keyed tables) or Index (number-keyed).
class BaseDataContent {
public:
    virtual ~BaseDataContent() = default;

    std::string ID;
    int Index = 0;

    // Fills the record from one row of cells. False when the row is malformed: the table's load
    // stops there (the tables are shipped data and must be well formed).
    virtual bool GetFromTxtData(const std::vector<std::string>& rowData) = 0;
};
