// The kinds of data file as one table: extension, dialog filters, reader and
// writer. The file commands and the command-line tool choose a kind here; the
// formats set none of the program's flags (dataSaved, dataPresent,
// playersTest), which are their callers' business.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/prompts.h"
#include "datafiles/data_records.h"

namespace kd {

enum class DataFileKind { kStandard, kPlayers, kSpecialShuttle };

struct DataFileFormat {
    DataFileKind kind;
    std::string_view extension;  // ".gate"
    std::string_view openFilter;
    std::string_view saveFilter;
    // Shows "Incompatible data" (the magic, or a count, kind or row the store
    // cannot hold) or the end-of-file report and leaves the records
    // unchanged when the bytes are refused. The report names the file of path.
    bool (*readBytes)(std::string_view bytes, std::string_view path, const DataRecords& records,
                      Prompts& prompts);
    // The file's content for the data held.
    std::string (*encode)(const DataRecords& records);
};

std::span<const DataFileFormat> DataFileFormats();
// The kind Save writes: players data first, then a special shuttle by the data held.
DataFileKind KindToSave(const ResultsStore& store);
const DataFileFormat& FormatOf(DataFileKind kind);
// By the extension of the file name; null for any other.
const DataFileFormat* FormatOfPath(const std::string& path);

// Shows "Error opening file" when the file cannot be read, then reads as readBytes does.
bool ReadDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts);
// Asks before replacing a file; shows "File Save Error" when it cannot be written.
bool WriteDataFile(const DataFileFormat& format, const std::string& path,
                   const DataRecords& records, Prompts& prompts);

}  // namespace kd
