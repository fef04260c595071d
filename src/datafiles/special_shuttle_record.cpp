/*
 * Reads and writes the fixed-size settings record field by field: four distances, the athlete name
 * field, two filler bytes, the shuttle count and a reserved value. It also offers the checks that
 * loaders apply afterwards.
 */
#include "datafiles/special_shuttle_record.h"

#include <algorithm>
#include <iterator>

namespace kd {

SpecialShuttleSetup ReadSpecialShuttleRecord(ByteReader& in) {
    SpecialShuttleSetup setup;
    setup.distanceIa = in.Float32();
    setup.distanceIb = in.Float32();
    setup.distanceIIa = in.Float32();
    setup.distanceIIb = in.Float32();
    const std::string_view name = in.Bytes(kAthleteNameSize);
    std::copy(name.begin(), name.end(), setup.athleteName);
    setup.filler[0] = in.UInt8();
    setup.filler[1] = in.UInt8();
    setup.shuttleCount = in.Int32();
    setup.reserved = in.Int32();
    return setup;
}

void WriteSpecialShuttleRecord(ByteWriter& out, const SpecialShuttleSetup& setup) {
    out.Float32(setup.distanceIa);
    out.Float32(setup.distanceIb);
    out.Float32(setup.distanceIIa);
    out.Float32(setup.distanceIIb);
    // The whole field is written, bytes after the terminator included, so the record keeps its
    // fixed size.
    out.Bytes({setup.athleteName, sizeof setup.athleteName});
    out.UInt8(setup.filler[0]);
    out.UInt8(setup.filler[1]);
    out.Int32(setup.shuttleCount);
    out.Int32(setup.reserved);
}

// Without a NUL inside the field, the name would run past it when read as a C string.
bool HasTerminatedAthleteName(const SpecialShuttleSetup& setup) {
    return std::find(std::begin(setup.athleteName), std::end(setup.athleteName), '\0') !=
           std::end(setup.athleteName);
}

bool HasValidShuttleCount(const SpecialShuttleSetup& setup) {
    // Allowed counts run from 1 to kShuttleRows.
    return setup.shuttleCount >= kMinShuttleCount && setup.shuttleCount <= kMaxShuttleCount;
}

}  // namespace kd
