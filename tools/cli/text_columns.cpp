/*
 * Formats numbers through printf-style formats and lays out text tables whose columns are padded
 * to their widest cell, counted in UTF-8 characters. The headings are the first row, and cells
 * past the end of the alignment list are never printed.
 */
#include "text_columns.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace kd::cli {

std::string FormatNumber(const char* format, double value) {
    char text[64];
    // snprintf cuts off any text longer than 63 characters, so the result always fits the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

namespace {

// UTF-8 characters: every byte but the continuation bytes.
size_t CharactersOf(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

TextColumns::TextColumns(std::vector<std::string> headings, std::vector<bool> alignRight)
    : alignRight_(std::move(alignRight)) {
    rows_.push_back(std::move(headings));
}

void TextColumns::Add(std::vector<std::string> cells) {
    rows_.push_back(std::move(cells));
}

void TextColumns::Write(std::ostream& out) const {
    // The alignment list sets the number of columns.
    std::vector<size_t> widths(alignRight_.size(), 0);
    for (const auto& row : rows_) {
        for (size_t column = 0; column < row.size() && column < widths.size(); ++column) {
            widths[column] = std::max(widths[column], CharactersOf(row[column]));
        }
    }
    for (const auto& row : rows_) {
        std::string line;
        for (size_t column = 0; column < row.size() && column < widths.size(); ++column) {
            // widths holds each column's widest cell, so this subtraction never goes below zero.
            const std::string padding(widths[column] - CharactersOf(row[column]), ' ');
            line += column == 0 ? "" : "  ";
            line += alignRight_[column] ? padding + row[column] : row[column] + padding;
        }
        // Drops the padding of a left-aligned last column. For an all-blank line, npos + 1 wraps
        // to 0, so the line becomes empty.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    }
}

}  // namespace kd::cli
