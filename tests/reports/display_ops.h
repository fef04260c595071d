// Picks the operations of one kind out of a display list, for comparisons.
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "reports/display_list.h"

namespace kd {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

}  // namespace kd

namespace kd::test {

template <typename Op>
std::vector<Op> OpsOf(const DisplayList& list) {
    std::vector<Op> ops;
    for (const DrawOp& op : list.ops) {
        if (const auto* wanted = std::get_if<Op>(&op)) {
            ops.push_back(*wanted);
        }
    }
    return ops;
}

inline std::vector<std::string> TextsOf(const DisplayList& list) {
    std::vector<std::string> texts;
    for (const TextOp& op : OpsOf<TextOp>(list)) {
        texts.push_back(op.text);
    }
    return texts;
}

}  // namespace kd::test
