// The protocol file (".zoradoru"): the magic, the protocol name, the distance,
// the player count and playerCount + 1 names, the last one the spare slot.
#pragma once

#include <string>
#include <string_view>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/protocol.h"
#include "base/results_store.h"
#include "datafiles/byte_reader.h"

namespace kd {

inline constexpr const char* kProtocolMagic = "VivedOzoro_V1.1";
inline constexpr const char* kIncompatibleProtocol = "Incompatible protocol";

inline constexpr std::string_view kProtocolExtension = ".zoradoru";
// The file type the protocol editor and the players test name in their file dialogs.
inline constexpr std::string_view kProtocolFileType = "ZIZIV protocol Files";

// A file dialog for protocol files, listed under fileType, starting in folder.
FileDialogRequest ProtocolFileRequest(std::string_view fileType, const std::string& folder);

// The name table must hold the players and the spare slot.
inline constexpr int32_t kMaxPlayers = kMaxEntries - 1;
inline bool IsStorablePlayerCount(int32_t count) {
    return count >= 0 && count <= kMaxPlayers;
}

// The file functions and the fuzz target meet here. On success protocol holds
// the file's name, distance, count and slots 0..count; other slots are kept.
ReadOutcome ParseProtocolFile(std::string_view bytes, Protocol& protocol);
std::string EncodeProtocolFile(const Protocol& protocol);
// ReadProtocolFile once the file at path is in memory.
bool ReadProtocolBytes(std::string_view bytes, std::string_view path, Protocol& protocol,
                       ResultsStore& store, Prompts& prompts);

// Shows "Error opening file", "Incompatible protocol" (wrong magic, or a player
// count the table cannot hold) or the end-of-file report, and then leaves the
// protocol and playerNamesValid unchanged. Sets playerNamesValid on success.
bool ReadProtocolFile(const std::string& path, Protocol& protocol, ResultsStore& store,
                      Prompts& prompts);

// Replaces the file without asking; shows "File Save Error" when it cannot.
bool WriteProtocolFile(const std::string& path, const Protocol& protocol, Prompts& prompts);

}  // namespace kd
