/*
 * Converts the standard data file between bytes, a StandardData value and the store. The file
 * holds the magic, the subject header, the segment entries, the test kind and the start time.
 * Parsing rejects an unknown test kind and any trailing bytes. Apply loads a parsed value and
 * marks the player names invalid. StandardDataOf gathers the fields back for EncodeStandardData.
 */
#include "datafiles/standard_data_file.h"

#include <algorithm>

#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/segment_entries.h"

namespace kd {

ReadOutcome ParseStandardData(std::string_view bytes, StandardData& data) {
    ByteReader in(bytes);
    ReadDataFileMagic(in);
    data.subject = ReadSubjectHeader(in);
    ReadSegmentEntries(in, data.timeCount, data.segmentTicks, data.segmentDistance);
    data.testKind = in.Int32();
    data.startTime = in.Int32();
    // Checked only while the reader is ok, so an earlier failure keeps its own outcome.
    if (in.ok() && !IsKnownTestKind(data.testKind)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // Bytes after the record: another kind of file that happens to start alike.
    if (in.ok() && in.remaining() != 0) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    return in.outcome();
}

std::string EncodeStandardData(const StandardData& data) {
    ByteWriter out;
    WriteDataFileMagic(out);
    WriteSubjectHeader(out, data.subject);
    WriteSegmentEntries(out, data.timeCount, data.segmentTicks, data.segmentDistance);
    out.Int32(data.testKind);
    out.Int32(data.startTime);
    return out.content();
}

void ApplyStandardData(const StandardData& data, const DataRecords& records) {
    ResultsStore& store = records.store;
    records.subject = data.subject;
    store.testKind = data.testKind;
    store.startTime = data.startTime;
    StoreSegmentEntries(store, data.timeCount, data.segmentTicks, data.segmentDistance);
    // This file carries no player names, so names from a players test no longer apply.
    store.playerNamesValid = false;
}

StandardData StandardDataOf(const DataRecords& records) {
    const ResultsStore& store = records.store;
    StandardData data;
    data.subject = records.subject;
    CopySegmentEntries(store, data.timeCount, data.segmentTicks, data.segmentDistance);
    data.testKind = store.testKind;
    data.startTime = store.startTime;
    return data;
}

}  // namespace kd
