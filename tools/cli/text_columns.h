// A readable table for standard output: each column as wide as its widest
// cell, counted in characters rather than bytes, so that names in any script
// line up; numbers aligned right.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kd::cli {

// printf-style, so that the decimal separator follows the numeric locale.
std::string FormatNumber(const char* format, double value);

class TextColumns {
  public:
    // One flag a column: true aligns it right.
    TextColumns(std::vector<std::string> headings, std::vector<bool> alignRight);

    void Add(std::vector<std::string> cells);
    void Write(std::ostream& out) const;

  private:
    std::vector<bool> alignRight_;
    std::vector<std::vector<std::string>> rows_;  // the headings first
};

}  // namespace kd::cli
