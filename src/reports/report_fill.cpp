/*
 * Fills the ReportTable from the ResultsStore, one row at a time, for each kind of test.
 * FillDigitalReport clears the table and then runs the split, players or special-shuttle fill.
 * Each fill inserts its column set before any row, so that InsertRow sizes every row to it. Split
 * and players rows share AddSplitRow, and the shuttle report builds on AddShuttleRow and
 * SetShuttleCell. Counts read from the store are clamped before they index its arrays.
 */
#include "reports/report_fill.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "reports/report_format.h"

namespace kd {

namespace {

// The reaction time goes in the split-time column.
constexpr int kReactionColumn = 2;

int StoredTimeCount(const ResultsStore& store) {
    return std::clamp(store.timeCount.load(std::memory_order_acquire), 0, kMaxEntries);
}

void AddReactionRow(ReportTable& table, const ResultsStore& store, int row) {
    const int at = table.InsertRow(row);
    table.SetCell(at, 0, "Reaction time: ");
    table.SetCell(at, kReactionColumn, FormatReactionTime(store.segmentTicks[0]));
}

std::string SplitLabel(const ResultsStore& store, const Protocol& protocol, int entry,
                       int distanceIndex) {
    if (store.playerNamesValid) {
        // Player names take precedence over the labels of the test kind.
        return protocol.playerNames[static_cast<size_t>(entry)];
    }
    if (store.testKind == kPairedEvents) {
        return FormatDistanceLabel(entry);
    }
    // Only a damaged data file holds more split entries than there are segments.
    if (distanceIndex < static_cast<int>(kSegmentNames.size())) {
        return std::string(kSegmentNames[static_cast<size_t>(distanceIndex)]);
    }
    return {};
}

}  // namespace

int SplitDistanceOffset(int32_t testKind) {
    return testKind == kMicrophoneWithReaction ? -1 : 0;
}

void AddSplitRow(ReportTable& table, const ResultsStore& store, const Protocol& protocol, int row,
                 int entry, int distanceOffset) {
    if (entry < 0 || entry >= kMaxEntries) {
        return;
    }
    // This branch is reached only by callers that start at entry 0. FillSplitReport adds the
    // reaction row itself and starts kind 4 at entry 1.
    if (store.testKind == kMicrophoneWithReaction && entry == 0) {
        AddReactionRow(table, store, row);
        return;
    }
    // For kind 4, entry 3 reads segmentDistance[2] and segmentTicks[3] and gets the third segment
    // name. 10 m over 1850 ticks then shows "    5.41" m/s.
    const int d = entry + distanceOffset;
    if (d < 0 || d >= kMaxEntries) {
        return;
    }
    const float distance = store.segmentDistance[d];
    const int32_t ticks = store.segmentTicks[entry];

    const int at = table.InsertRow(row);
    table.SetCell(at, 0, SplitLabel(store, protocol, entry, d));
    table.SetCell(at, 1, FormatSegmentDistance(distance));
    table.SetCell(at, 2, FormatSeconds(ticks));
    table.SetCell(at, 3, FormatSpeed(SpeedOf(distance, ticks)));
    // Elapsed values are written only with the seven-column set and only when there are no player
    // names.
    if (!store.playerNamesValid && table.ColumnCount() >= static_cast<int>(splitColumns.size())) {
        const float elapsedDistance = store.elapsedDistance[entry];
        const int32_t elapsedTicks = store.elapsedTicks[entry];
        table.SetCell(at, 4, FormatElapsedDistance(elapsedDistance));
        table.SetCell(at, 5, FormatSeconds(elapsedTicks));
        table.SetCell(at, 6, FormatSpeed(SpeedOf(elapsedDistance, elapsedTicks)));
    }
}

void AddShuttleRow(ReportTable& table, int row, std::string_view name) {
    const int at = table.InsertRow(row);
    // Later rows get a blank so that the name appears once, and the shuttle number counts from 1.
    table.SetCell(at, 0, row == 0 ? std::string(name) : " ");
    table.SetCell(at, 1, FormatShuttleNumber(row + 1));
}

void SetShuttleCell(ReportTable& table, const ResultsStore& store, int row, int column) {
    if (row < 0 || row >= kShuttleRows || column < 0 || column >= kShuttleColumns) {
        return;
    }
    // List columns 0 and 1 hold the name and the shuttle number, hence the +2.
    table.SetCell(row, column + 2, FormatSeconds(store.shuttleTable[row][column]));
}

void FillSplitReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol) {
    table.InsertColumnSet(splitColumns);
    const int32_t kind = store.testKind;
    // Entry 0 is shown only for a microphone or start-block start, and every other kind begins at
    // entry 1.
    const int first = (kind == kMicrophoneStart || kind == kStartBlockStart) ? 0 : 1;
    int row = 0;
    if (kind == kMicrophoneWithReaction) {
        // Shown even when no time was taken.
        AddReactionRow(table, store, row++);
    }
    const int offset = SplitDistanceOffset(kind);
    const int count = StoredTimeCount(store);
    for (int entry = first; entry < count; ++entry) {
        // row advances even when AddSplitRow inserts nothing. InsertRow then clamps the index and
        // appends, so no gap appears.
        AddSplitRow(table, store, protocol, row++, entry, offset);
    }
}

void FillPlayersReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol) {
    table.InsertColumnSet(playersColumns);
    const int count = StoredTimeCount(store);
    for (int entry = 0; entry < count; ++entry) {
        AddSplitRow(table, store, protocol, entry, entry, 0);
    }
}

void FillSpecialShuttleReport(ReportTable& table, const ResultsStore& store,
                              std::string_view athleteName) {
    table.InsertColumnSet(specialShuttleColumns);
    // 64 bits: a damaged file's ticks must not overflow the column sums.
    std::array<int64_t, kShuttleColumns> sums{};
    // shuttleRow is the index of the last row, so 2 gives three rows and -1 gives none.
    const int rows =
        std::clamp(store.shuttleRow.load(std::memory_order_acquire) + 1, 0, kShuttleRows);
    int row = 0;
    for (const auto& cells : std::span(store.shuttleTable).first(static_cast<size_t>(rows))) {
        AddShuttleRow(table, row, athleteName);
        for (int column = 0; column < kShuttleColumns; ++column) {
            SetShuttleCell(table, store, row, column);
            sums[static_cast<size_t>(column)] += cells[column];
        }
        ++row;
    }
    // The total row goes right after the shuttles: with three shuttles it is row 3.
    const int total = table.InsertRow(rows);
    table.SetCell(total, 0, "");
    table.SetCell(total, 1, " Total time:");
    for (int column = 0; column < kShuttleColumns; ++column) {
        table.SetCell(total, column + 2, FormatSeconds(sums[static_cast<size_t>(column)]));
    }
}

void FillDigitalReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol,
                       std::string_view athleteName) {
    table.ClearReportList();
    if (store.testKind == kSpecialShuttle) {
        FillSpecialShuttleReport(table, store, athleteName);
    } else if (store.playersTest) {
        FillPlayersReport(table, store, protocol);
    } else {
        FillSplitReport(table, store, protocol);
    }
}

}  // namespace kd
