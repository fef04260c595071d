// The three fixed column sets of the report list and the labels of the split
// rows. The export writes the same headers and widths.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kd {

struct ReportColumn {
    std::string_view header;  // up to three header lines separated by "\n"
    int32_t width;            // pixels in the list, worksheet units in the export
};

using ColumnSet = std::span<const ReportColumn>;

// Split times, shuttle run, the live players list and the list under the graph.
inline constexpr std::array<ReportColumn, 7> splitColumns{{
    {" \n \n ", 160},
    {"SPLIT\nDISTANCE\n(m)", 90},
    {"SPLIT\nTIME\n(s)", 90},
    {"SPLIT\nSPEED\n(m/s)", 90},
    {"ELAPSED\nDISTANCE\n(m)", 90},
    {"ELAPSED\nTIME\n(s)", 90},
    {"ELAPSED\nSPEED\n(m/s)", 90},
}};

// Digital report of a players test.
inline constexpr std::array<ReportColumn, 4> playersColumns{{
    {" \n \n ", 160},
    {" \nDISTANCE\n(m)", 90},
    {" \nTIME\n(s)", 90},
    {" \nSPEED\n(m/s)", 90},
}};

// Special shuttle: columns 2..9 show shuttleTable columns 0..7. The distances in
// the headers are fixed texts; they do not follow the special-shuttle setup.
inline constexpr std::array<ReportColumn, 10> specialShuttleColumns{{
    {" Player\nName \n ", 120},
    {"Shuttle\nNo\n", 70},
    {" 5 m\ntime\n(s)", 60},
    {" turn\ntime\n(s)", 60},
    {" 5 m\ntime\n(s)", 60},
    {" turn\ntime\n(s)", 60},
    {"10 m\ntime\n(s)", 60},
    {" turn\ntime\n(s)", 60},
    {"10 m\ntime\n(s)", 60},
    {"total shuttle\ntime\n(s)", 90},
}};

// Labels of the split rows, each 30 characters wide.
inline constexpr std::array<std::string_view, 6> kSegmentNames{
    "Start         - Photocell I   ", "Photocell I   - Photocell II  ",
    "Photocell II  - Photocell III ", "Photocell III - Photocell IV  ",
    "Photocell IV  - Photocell V   ", "Photocell V   - Photocell VI  ",
};

}  // namespace kd
