/*
 * Opening accepts only kUnitDescription and restarts the byte clock, so the stream begins at the
 * open; a purge only acts on the receive queue.
 */
#include "link/clocked_unit.h"

#include <algorithm>

namespace kd {

bool ClockedUnit::Open(const std::string& description) {
    if (description != kUnitDescription) {
        return false;
    }
    clock_.Restart();
    return true;
}

bool ClockedUnit::Purge(uint32_t mask) {
    if ((mask & kPurgeReceive) == 0) {
        return true;
    }
    if (!handedOver_) {
        clock_.Restart();
    } else {
        // std::max keeps the read position from ever moving backwards.
        position_ = std::max(position_, Due());
    }
    return true;
}

}  // namespace kd
