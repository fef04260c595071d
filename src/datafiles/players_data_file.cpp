/*
 * Converts the players data file between bytes, a PlayersData value and the live records. Parsing
 * fills a PlayersData in file order: the magic, three subject comments, the segment entries, one
 * player name per entry, the protocol name, distance and player count, then the start time.
 * Parsing also checks the counts and that no bytes are left over. ApplyPlayersData then copies a
 * successfully parsed value into the store and protocol. PlayersDataOf gathers the same fields
 * back for EncodePlayersData, which writes them in the same order.
 */
#include "datafiles/players_data_file.h"

#include <algorithm>

#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/length_prefixed_string.h"
#include "datafiles/protocol_file.h"
#include "datafiles/segment_entries.h"

namespace kd {

ReadOutcome ParsePlayersData(std::string_view bytes, PlayersData& data) {
    ByteReader in(bytes);
    ReadDataFileMagic(in);
    data.subjectComment1 = ReadLengthPrefixedString(in);
    data.subjectComment2 = ReadLengthPrefixedString(in);
    data.subjectComment3 = ReadLengthPrefixedString(in);
    ReadSegmentEntries(in, data.timeCount, data.segmentTicks, data.segmentDistance);
    // ReadSegmentEntries sets timeCount before checking it. The ok() guard stops an out-of-range
    // count from indexing playerNames.
    for (int32_t i = 0; in.ok() && i < data.timeCount; ++i) {
        data.playerNames[i] = ReadLengthPrefixedString(in);
    }
    data.protocolName = ReadLengthPrefixedString(in);
    data.protocolDistance = in.Float32();
    data.playerCount = in.Int32();
    data.startTime = in.Int32();
    // The count is checked here even though the names were read per entry, so that a stored
    // protocol count always fits its name table.
    if (in.ok() && !IsStorablePlayerCount(data.playerCount)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    if (in.ok() && in.remaining() != 0) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // On failure the caller gets a non-Ok outcome, and data may hold fields read before the
    // failure.
    return in.outcome();
}

std::string EncodePlayersData(const PlayersData& data) {
    ByteWriter out;
    WriteDataFileMagic(out);
    WriteLengthPrefixedString(out, data.subjectComment1);
    WriteLengthPrefixedString(out, data.subjectComment2);
    WriteLengthPrefixedString(out, data.subjectComment3);
    WriteSegmentEntries(out, data.timeCount, data.segmentTicks, data.segmentDistance);
    for (int32_t i = 0; i < data.timeCount; ++i) {
        WriteLengthPrefixedString(out, data.playerNames[i]);
    }
    WriteLengthPrefixedString(out, data.protocolName);
    out.Float32(data.protocolDistance);
    out.Int32(data.playerCount);
    out.Int32(data.startTime);
    return out.content();
}

// Expects data from a successful parse or from PlayersDataOf, so n lies within 0..kMaxEntries for
// the copies below.
void ApplyPlayersData(const PlayersData& data, const DataRecords& records) {
    ResultsStore& store = records.store;
    Protocol& protocol = records.protocol;
    const int32_t n = data.timeCount;
    records.subject.subjectComment1 = data.subjectComment1;
    records.subject.subjectComment2 = data.subjectComment2;
    records.subject.subjectComment3 = data.subjectComment3;
    std::copy_n(data.playerNames.begin(), n, protocol.playerNames.begin());
    protocol.protocolName = data.protocolName;
    protocol.protocolDistance = data.protocolDistance;
    protocol.playerCount = data.playerCount;
    store.startTime = data.startTime;
    // The file carries no test kind, and a players test is always measured as
    // paired events; a kind left from another test would pick the wrong report.
    store.testKind = kPairedEvents;
    StoreSegmentEntries(store, n, data.segmentTicks, data.segmentDistance);
    // The protocol's names now match the loaded entries.
    store.playerNamesValid = true;
}

PlayersData PlayersDataOf(const DataRecords& records) {
    const ResultsStore& store = records.store;
    const Protocol& protocol = records.protocol;
    PlayersData data;
    data.subjectComment1 = records.subject.subjectComment1;
    data.subjectComment2 = records.subject.subjectComment2;
    data.subjectComment3 = records.subject.subjectComment3;
    // CopySegmentEntries clamps timeCount to 0..kMaxEntries, so the name copy on the next line
    // stays inside both arrays.
    CopySegmentEntries(store, data.timeCount, data.segmentTicks, data.segmentDistance);
    std::copy_n(protocol.playerNames.begin(), data.timeCount, data.playerNames.begin());
    data.protocolName = protocol.protocolName;
    data.protocolDistance = protocol.protocolDistance;
    data.playerCount = protocol.playerCount;
    data.startTime = store.startTime;
    return data;
}

}  // namespace kd
