/*
 * Reads and writes protocol files and builds their file dialog. Parsing checks the magic and the
 * player count, then reads count + 1 names into a copy of the protocol. It commits the copy only
 * when every read succeeded. ReadProtocolFile loads the bytes, passes them to ReadProtocolBytes,
 * and marks the names valid on success. WriteProtocolFile refuses a count the table cannot hold
 * before it encodes.
 */
#include "datafiles/protocol_file.h"

#include "datafiles/byte_writer.h"
#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"
#include "datafiles/length_prefixed_string.h"

namespace kd {

FileDialogRequest ProtocolFileRequest(std::string_view fileType, const std::string& folder) {
    const std::string pattern = "*" + std::string(kProtocolExtension);
    FileDialogRequest request;
    // For fileType "P" this gives "P (*.zoradoru)|*.zoradoru||".
    request.filter = std::string(fileType) + " (" + pattern + ")|" + pattern + "||";
    request.initialFolder = folder;
    request.defaultExtension = kProtocolExtension;
    return request;
}

ReadOutcome ParseProtocolFile(std::string_view bytes, Protocol& protocol) {
    ByteReader in(bytes);
    if (ReadLengthPrefixedString(in) != kProtocolMagic) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // Working on a copy keeps slots beyond the count and leaves protocol untouched on any failure.
    Protocol read = protocol;
    read.protocolName = ReadLengthPrefixedString(in);
    read.protocolDistance = in.Float32();
    read.playerCount = in.Int32();
    // The ok() guard keeps a failed read from also being judged on a garbage count.
    if (in.ok() && !IsStorablePlayerCount(read.playerCount)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // Names 0..playerCount, count + 1 in all. The largest allowed count, kMaxEntries - 1, fills
    // index kMaxEntries - 1 at most.
    for (int32_t i = 0; in.ok() && i <= read.playerCount; ++i) {
        read.playerNames[i] = ReadLengthPrefixedString(in);
    }
    if (in.ok()) {
        protocol = std::move(read);
    }
    return in.outcome();
}

std::string EncodeProtocolFile(const Protocol& protocol) {
    ByteWriter out;
    WriteLengthPrefixedString(out, kProtocolMagic);
    WriteLengthPrefixedString(out, protocol.protocolName);
    out.Float32(protocol.protocolDistance);
    out.Int32(protocol.playerCount);
    // Writes the same count + 1 names that parsing expects, including the spare slot.
    for (int32_t i = 0; i <= protocol.playerCount; ++i) {
        WriteLengthPrefixedString(out, protocol.playerNames[i]);
    }
    return out.content();
}

bool ReadProtocolBytes(std::string_view bytes, std::string_view path, Protocol& protocol,
                       ResultsStore& store, Prompts& prompts) {
    const ReadOutcome outcome = ParseProtocolFile(bytes, protocol);
    if (outcome != ReadOutcome::kOk) {
        ReportReadFailure(outcome, kIncompatibleProtocol, path, prompts);
        return false;
    }
    // Reached only after the protocol has been replaced.
    store.playerNamesValid = true;
    return true;
}

bool ReadProtocolFile(const std::string& path, Protocol& protocol, ResultsStore& store,
                      Prompts& prompts) {
    const std::optional<std::string> bytes = ReadFileOrReport(path, prompts);
    return bytes && ReadProtocolBytes(*bytes, path, protocol, store, prompts);
}

bool WriteProtocolFile(const std::string& path, const Protocol& protocol, Prompts& prompts) {
    // The editor keeps the count inside the table; anything else cannot be written.
    if (!IsStorablePlayerCount(protocol.playerCount)) {
        prompts.ShowMessage(kFileSaveError);
        return false;
    }
    return SaveFileOrReport(path, EncodeProtocolFile(protocol), prompts);
}

}  // namespace kd
