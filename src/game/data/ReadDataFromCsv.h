#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/CsvFileReader.h"
#include "game/data/OrderedDictionary.h"

// What a loader does with a malformed row or a repeated key; either way the reason is logged with
// the table's name and the row number (1-based, the header is row 1).
enum class TableRowErrors {
    StopTable,  // the load stops and yields nothing: the tables must be well formed
    SkipRow,    // the row is left out and the rest still loads (the game starts with what is sound)
};

// Loads a table's text (one header row) into records. By default a malformed row or a repeated key
// stops the load: the result is empty.
class ReadDataFromCsv {
public:
    template <class T>
    static std::optional<OrderedDictionary<std::string, T>> ReadDateTableToDicByString(
        std::string_view text, std::string_view tableName, TableRowErrors onError = TableRowErrors::StopTable)
    {
        OrderedDictionary<std::string, T> table;
        bool ok = ReadRows<T>(text, tableName, onError, [&](T&& record, std::size_t row) {
            std::string key = record.ID;
            if (table.Add(key, std::move(record))) return true;
            engine::log::Error("{}: row {}: the key '{}' appears twice{}", tableName, row, key, Consequence(onError));
            return onError == TableRowErrors::SkipRow;
        });
        if (!ok) return std::nullopt;
        return table;
    }

    template <class T>
    static std::optional<OrderedDictionary<int, T>> ReadDateTableToDicByInt(
        std::string_view text, std::string_view tableName, TableRowErrors onError = TableRowErrors::StopTable)
    {
        OrderedDictionary<int, T> table;
        bool ok = ReadRows<T>(text, tableName, onError, [&](T&& record, std::size_t row) {
            const int key = record.Index;
            if (table.Add(key, std::move(record))) return true;
            engine::log::Error("{}: row {}: the key {} appears twice{}", tableName, row, key, Consequence(onError));
            return onError == TableRowErrors::SkipRow;
        });
        if (!ok) return std::nullopt;
        return table;
    }

    template <class T>
    static std::optional<std::vector<T>> ReadDateTableToList(std::string_view text, std::string_view tableName,
                                                             TableRowErrors onError = TableRowErrors::StopTable)
    {
        std::vector<T> list;
        bool ok = ReadRows<T>(text, tableName, onError, [&](T&& record, std::size_t) {
            list.push_back(std::move(record));
            return true;
        });
        if (!ok) return std::nullopt;
        return list;
    }

private:
    static std::string_view Consequence(TableRowErrors onError)
    {
        return onError == TableRowErrors::SkipRow ? "; the row is left out" : "; the table stops loading";
    }

    template <class T, class Sink>
    static bool ReadRows(std::string_view text, std::string_view tableName, TableRowErrors onError, Sink&& sink)
    {
        const ulm::DataTable data = ulm::CsvFileReader::ReadAll(text, 1);
        for (std::size_t i = 0; i < data.rows.size(); ++i) {
            const std::size_t rowNumber = i + 2;  // 1-based, after the header
            T record;
            if (!record.GetFromTxtData(data.rows[i])) {
                engine::log::Error("{}: row {} is malformed{}", tableName, rowNumber, Consequence(onError));
                if (onError == TableRowErrors::SkipRow) continue;
                return false;
            }
            // A record may keep what it left out of a row that still loads.
            if constexpr (requires { record.warnings; })
                for (const std::string& warning : record.warnings)
                    engine::log::Error("{}: row {}: {}", tableName, rowNumber, warning);
            if (!sink(std::move(record), rowNumber)) return false;
        }
        return true;
    }
};
