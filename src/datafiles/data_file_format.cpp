/*
 * Holds the table of the three data file kinds and the lookups over it: by kind, by a file name's
 * extension, and by what the results store holds. Each entry's reader and encoder are built from
 * one template pair, so every format parses the whole file into its own data type before applying
 * it, and encodes by first capturing the records. ReadDataFile and WriteDataFile wrap them in file
 * access: the read with its message, and the overwrite question before the atomic save.
 */
#include "datafiles/data_file_format.h"

#include <array>
#include <filesystem>
#include <optional>

#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"
#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"

namespace kd {

namespace {

// Every format reads the same way: the whole record parsed first, so that a
// refused file changes nothing.
template <typename Data, ReadOutcome (*Parse)(std::string_view, Data&),
          void (*Apply)(const Data&, const DataRecords&)>
bool ReadBytes(std::string_view bytes, std::string_view path, const DataRecords& records,
               Prompts& prompts) {
    // Data is filled by Parse alone; Apply runs only after a clean parse, so a refused file leaves
    // store, subject and protocol as they were.
    Data data;
    const ReadOutcome outcome = Parse(bytes, data);
    if (outcome != ReadOutcome::kOk) {
        // An incompatible file shows kIncompatibleData, a truncated one the end-of-file report
        // naming path.
        ReportReadFailure(outcome, kIncompatibleData, path, prompts);
        return false;
    }
    Apply(data, records);
    return true;
}

// Capture copies the records into the format's data type, which Encode then turns into bytes.
template <typename Data, std::string (*Encode)(const Data&), Data (*Capture)(const DataRecords&)>
std::string EncodeRecords(const DataRecords& records) {
    return Encode(Capture(records));
}

// Open and save filters are the same text except for the special shuttle, whose save filter reads
// "VivedOzoro Files".
constexpr std::array kFormats = {
    DataFileFormat{DataFileKind::kStandard, ".gate", "VivedOzoro Files (*.gate)|*.gate||",
                   "VivedOzoro Files (*.gate)|*.gate||",
                   ReadBytes<StandardData, ParseStandardData, ApplyStandardData>,
                   EncodeRecords<StandardData, EncodeStandardData, StandardDataOf>},
    DataFileFormat{DataFileKind::kPlayers, ".gate2",
                   "VivedOzoro files - players (*.gate2)|*.gate2||",
                   "VivedOzoro files - players (*.gate2)|*.gate2||",
                   ReadBytes<PlayersData, ParsePlayersData, ApplyPlayersData>,
                   EncodeRecords<PlayersData, EncodePlayersData, PlayersDataOf>},
    DataFileFormat{
        DataFileKind::kSpecialShuttle, ".gate3",
        "VivedOzoro files - special shuttle (*.gate3)|*.gate3||",
        "VivedOzoro Files (*.gate3)|*.gate3||",
        ReadBytes<SpecialShuttleData, ParseSpecialShuttleData, ApplySpecialShuttleData>,
        EncodeRecords<SpecialShuttleData, EncodeSpecialShuttleData, SpecialShuttleDataOf>},
};

}  // namespace

std::span<const DataFileFormat> DataFileFormats() {
    return kFormats;
}

DataFileKind KindToSave(const ResultsStore& store) {
    // A players test is chosen over whatever test kind is held.
    if (store.playersTest) {
        return DataFileKind::kPlayers;
    }
    // The data held decide, not the setup: after a special shuttle the setup
    // still says special shuttle while a later split or shuttle run is held.
    if (store.testKind == kSpecialShuttle) {
        return DataFileKind::kSpecialShuttle;
    }
    return DataFileKind::kStandard;
}

const DataFileFormat& FormatOf(DataFileKind kind) {
    for (const DataFileFormat& format : kFormats) {
        if (format.kind == kind) {
            return format;
        }
    }
    // Each kind has an entry in the table, so this fallback to the standard format is reached only
    // for a value outside the enum.
    return kFormats[0];
}

const DataFileFormat* FormatOfPath(const std::string& path) {
    // The comparison is exact: "run.GATE" or a name without extension matches no format, and
    // ".gate2" is not taken for ".gate".
    const std::string extension = std::filesystem::path(path).extension().string();
    for (const DataFileFormat& format : kFormats) {
        if (format.extension == extension) {
            return &format;
        }
    }
    return nullptr;
}

bool ReadDataFile(const DataFileFormat& format, const std::string& path, const DataRecords& records,
                  Prompts& prompts) {
    const std::optional<std::string> bytes = ReadFileOrReport(path, prompts);
    // readBytes runs only when the file was read; a failed read has already shown its message.
    return bytes && format.readBytes(*bytes, path, records, prompts);
}

bool WriteDataFile(const DataFileFormat& format, const std::string& path,
                   const DataRecords& records, Prompts& prompts) {
    // The content is encoded before the overwrite question, even when the user then declines.
    return SaveWithOverwriteQuestion(path, format.encode(records), prompts);
}

}  // namespace kd
