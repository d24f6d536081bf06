#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/CsvFileReader.h"
#include "game/data/OrderedDictionary.h"

// Loads a table's text (one header row) into records. A malformed row or a repeated key stops the
// load: the result is empty and the reason is logged with the table's name and the row number.
class ReadDataFromCsv {
public:
    template <class T>
    static std::optional<OrderedDictionary<std::string, T>> ReadDateTableToDicByString(std::string_view text,
                                                                                      std::string_view tableName)
    {
        OrderedDictionary<std::string, T> table;
        bool ok = ReadRows<T>(text, tableName, [&](T&& record, std::size_t row) {
            std::string key = record.ID;
            if (table.Add(key, std::move(record))) return true;
            engine::log::Error("{}: row {}: the key '{}' appears twice", tableName, row, key);
            return false;
        });
        if (!ok) return std::nullopt;
        return table;
    }

    template <class T>
    static std::optional<OrderedDictionary<int, T>> ReadDateTableToDicByInt(std::string_view text,
                                                                           std::string_view tableName)
    {
        OrderedDictionary<int, T> table;
        bool ok = ReadRows<T>(text, tableName, [&](T&& record, std::size_t row) {
            const int key = record.Index;
            if (table.Add(key, std::move(record))) return true;
            engine::log::Error("{}: row {}: the key {} appears twice", tableName, row, key);
            return false;
        });
        if (!ok) return std::nullopt;
        return table;
    }

    template <class T>
    static std::optional<std::vector<T>> ReadDateTableToList(std::string_view text, std::string_view tableName)
    {
        std::vector<T> list;
        bool ok = ReadRows<T>(text, tableName, [&](T&& record, std::size_t) {
            list.push_back(std::move(record));
            return true;
        });
        if (!ok) return std::nullopt;
        return list;
    }

private:
    template <class T, class Sink>
    static bool ReadRows(std::string_view text, std::string_view tableName, Sink&& sink)
    {
        const ulm::DataTable data = ulm::CsvFileReader::ReadAll(text, 1);
        for (std::size_t i = 0; i < data.rows.size(); ++i) {
            const std::size_t rowNumber = i + 2;  // 1-based, after the header
            T record;
            if (!record.GetFromTxtData(data.rows[i])) {
                engine::log::Error("{}: row {} is malformed; the table stops loading", tableName, rowNumber);
                return false;
            }
            if (!sink(std::move(record), rowNumber)) return false;
        }
        return true;
    }
};
