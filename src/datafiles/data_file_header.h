// What the three data files share: the magic they begin with and the subject
// header that follows it in the standard and special-shuttle files.
#pragma once

#include "base/subject_info.h"
#include "datafiles/byte_reader.h"
#include "datafiles/byte_writer.h"

namespace kd {

inline constexpr const char* kDataFileMagic = "Tarvenic_VivedOzoro_V2.1";

// Marks the reader incompatible when the first string is not the magic.
void ReadDataFileMagic(ByteReader& in);
void WriteDataFileMagic(ByteWriter& out);

// The test kinds a data file may carry; others would select no report.
bool IsKnownTestKind(int32_t kind);

SubjectInfo ReadSubjectHeader(ByteReader& in);
void WriteSubjectHeader(ByteWriter& out, const SubjectInfo& subject);

}  // namespace kd
