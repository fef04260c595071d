/*
 * Converts the special-shuttle data file between bytes, a SpecialShuttleData value and the store.
 * The file order is the magic, the subject header, the last stored row, that many table rows, the
 * test kind, the start time and the settings record. Parsing checks the row, the test kind, the
 * shuttle count, the athlete name and that nothing trails. Apply copies a parsed value into the
 * store. SpecialShuttleDataOf gathers it back for encoding.
 */
#include "datafiles/special_shuttle_data_file.h"

#include <algorithm>

#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/special_shuttle_record.h"

namespace kd {

namespace {

// A row of -1 means the table holds no rows.
constexpr int32_t kNoRow = -1;

bool IsStorableRow(int32_t row) {
    // Allows -1 through kShuttleRows - 1, so rows 0..row always index the table.
    return row >= kNoRow && row < kShuttleRows;
}

}  // namespace

ReadOutcome ParseSpecialShuttleData(std::string_view bytes, SpecialShuttleData& data) {
    ByteReader in(bytes);
    ReadDataFileMagic(in);
    data.subject = ReadSubjectHeader(in);
    data.shuttleRow = in.Int32();
    if (in.ok() && !IsStorableRow(data.shuttleRow)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // Row 2 reads three rows of kShuttleColumns cells each. Row -1 reads none.
    for (int32_t r = 0; in.ok() && r <= data.shuttleRow; ++r) {
        for (int32_t& cell : data.shuttleTable[r]) {
            cell = in.Int32();
        }
    }
    data.testKind = in.Int32();
    data.startTime = in.Int32();
    data.settings = ReadSpecialShuttleRecord(in);
    // The settings are checked only after they are read in full, since the record is read
    // unchecked.
    if (in.ok() && (!IsKnownTestKind(data.testKind) || !HasValidShuttleCount(data.settings) ||
                    !HasTerminatedAthleteName(data.settings))) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    if (in.ok() && in.remaining() != 0) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    return in.outcome();
}

std::string EncodeSpecialShuttleData(const SpecialShuttleData& data) {
    ByteWriter out;
    WriteDataFileMagic(out);
    WriteSubjectHeader(out, data.subject);
    out.Int32(data.shuttleRow);
    for (int32_t r = 0; r <= data.shuttleRow; ++r) {
        for (const int32_t cell : data.shuttleTable[r]) {
            out.Int32(cell);
        }
    }
    out.Int32(data.testKind);
    out.Int32(data.startTime);
    WriteSpecialShuttleRecord(out, data.settings);
    return out.content();
}

// Expects a parsed value, so shuttleRow is within -1..kShuttleRows - 1 and only those rows are
// replaced.
void ApplySpecialShuttleData(const SpecialShuttleData& data, const DataRecords& records) {
    ResultsStore& store = records.store;
    records.subject = data.subject;
    store.shuttleRow.store(data.shuttleRow);
    for (int32_t r = 0; r <= data.shuttleRow; ++r) {
        std::copy(data.shuttleTable[r].begin(), data.shuttleTable[r].end(), store.shuttleTable[r]);
    }
    store.testKind = data.testKind;
    store.startTime = data.startTime;
    store.specialShuttleActive = data.settings;
    // This file carries no player names, so names from an earlier players test no longer apply.
    store.playerNamesValid = false;
}

SpecialShuttleData SpecialShuttleDataOf(const DataRecords& records) {
    const ResultsStore& store = records.store;
    SpecialShuttleData data;
    data.subject = records.subject;
    // Clamping keeps the loop and the encoded row count inside the table whatever the store holds.
    data.shuttleRow = std::clamp(store.shuttleRow.load(), kNoRow, kShuttleRows - 1);
    for (int32_t r = 0; r <= data.shuttleRow; ++r) {
        std::copy_n(store.shuttleTable[r], kShuttleColumns, data.shuttleTable[r].begin());
    }
    data.testKind = store.testKind;
    data.startTime = store.startTime;
    data.settings = store.specialShuttleActive;
    return data;
}

}  // namespace kd
