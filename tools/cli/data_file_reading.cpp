#include "data_file_reading.h"

#include <filesystem>

#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"

namespace kd::cli {

DataFileReader ReaderFor(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".gate") {
        return [](const std::string& p, const DataFileTarget& t, Prompts& prompts) {
            return ReadStandardData(p, t.store, t.subject, prompts);
        };
    }
    if (extension == ".gate2") {
        return [](const std::string& p, const DataFileTarget& t, Prompts& prompts) {
            return ReadPlayersData(p, t.store, t.subject, t.protocol, prompts);
        };
    }
    if (extension == ".gate3") {
        return [](const std::string& p, const DataFileTarget& t, Prompts& prompts) {
            return ReadSpecialShuttleData(p, t.store, t.subject, prompts);
        };
    }
    return nullptr;
}

}  // namespace kd::cli
