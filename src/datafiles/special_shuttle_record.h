// The 92-byte special-shuttle settings record, as the configuration file and
// the special-shuttle data file store it.
#pragma once

#include "base/results_store.h"
#include "datafiles/byte_reader.h"
#include "datafiles/byte_writer.h"

namespace kd {

inline constexpr int32_t kMinShuttleCount = 1;
inline constexpr int32_t kMaxShuttleCount = kShuttleRows;

// Reads the record as stored, unchecked.
SpecialShuttleSetup ReadSpecialShuttleRecord(ByteReader& in);
void WriteSpecialShuttleRecord(ByteWriter& out, const SpecialShuttleSetup& setup);

// True when the name ends within its field.
bool HasTerminatedAthleteName(const SpecialShuttleSetup& setup);
bool HasValidShuttleCount(const SpecialShuttleSetup& setup);

}  // namespace kd
