// Command ids in test messages by their numbers.
#pragma once

#include <ostream>

#include "app/command_ids.h"

namespace kd {

inline std::ostream& operator<<(std::ostream& out, CommandId id) {
    return out << static_cast<int>(id);
}

}  // namespace kd
