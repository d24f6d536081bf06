#pragma once

#include <string>
#include <vector>

namespace ulm {

// The rows of a table after its header rows; each row a list of cell texts.
struct DataTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> columnNames;  // not filled by the reader
    int columnNumber = 0;                  // not filled by the reader
};

}  // namespace ulm
