/*
 * Reads and writes the magic string and the subject header shared by the data files, field by
 * field in a fixed order through the byte reader and writer.
 */
#include "datafiles/data_file_header.h"

#include "base/results_store.h"
#include "datafiles/length_prefixed_string.h"

namespace kd {

void ReadDataFileMagic(ByteReader& in) {
    // Any other first string marks the reader incompatible; because Fail keeps the first failure,
    // an end of file met while reading the string stays the reported outcome.
    if (ReadLengthPrefixedString(in) != kDataFileMagic) {
        in.Fail(ReadOutcome::kIncompatible);
    }
}

void WriteDataFileMagic(ByteWriter& out) {
    WriteLengthPrefixedString(out, kDataFileMagic);
}

bool IsKnownTestKind(int32_t kind) {
    // Accepts the closed range from kMicrophoneStart to kSpecialShuttle, so every value between
    // the two counts as known.
    return kind >= kMicrophoneStart && kind <= kSpecialShuttle;
}

SubjectInfo ReadSubjectHeader(ByteReader& in) {
    // Fields are read in the order WriteSubjectHeader writes them; after a failed read the
    // remaining numbers are zero, and the caller checks the reader's outcome.
    SubjectInfo subject;
    subject.subjectName = ReadLengthPrefixedString(in);
    subject.subjectSex = in.Int32();
    subject.subjectAge = in.Int32();
    subject.subjectHeight = in.Int32();
    subject.subjectWeight = in.Int32();
    subject.subjectComment1 = ReadLengthPrefixedString(in);
    subject.subjectComment2 = ReadLengthPrefixedString(in);
    subject.subjectComment3 = ReadLengthPrefixedString(in);
    return subject;
}

// This order and the one in ReadSubjectHeader must match, or saved files would read back shifted.
void WriteSubjectHeader(ByteWriter& out, const SubjectInfo& subject) {
    WriteLengthPrefixedString(out, subject.subjectName);
    out.Int32(subject.subjectSex);
    out.Int32(subject.subjectAge);
    out.Int32(subject.subjectHeight);
    out.Int32(subject.subjectWeight);
    WriteLengthPrefixedString(out, subject.subjectComment1);
    WriteLengthPrefixedString(out, subject.subjectComment2);
    WriteLengthPrefixedString(out, subject.subjectComment3);
}

}  // namespace kd
