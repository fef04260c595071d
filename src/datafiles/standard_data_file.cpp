#include "datafiles/standard_data_file.h"

#include <algorithm>

#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"
#include "datafiles/segment_entries.h"

namespace kd {

namespace {

void Apply(const StandardData& data, ResultsStore& store, SubjectInfo& subject) {
    const int32_t n = data.timeCount;
    subject = data.subject;
    store.testKind = data.testKind;
    store.startTime = data.startTime;
    StoreSegmentEntries(store, n, data.segmentTicks, data.segmentDistance);
    store.playerNamesValid = 0;
    store.playersTest = 0;
    store.dataPresent = 1;
    store.dataSaved = 1;
}

}  // namespace

ReadOutcome ParseStandardData(std::string_view bytes, StandardData& data) {
    ByteReader in(bytes);
    ReadDataFileMagic(in);
    data.subject = ReadSubjectHeader(in);
    ReadSegmentEntries(in, data.timeCount, data.segmentTicks, data.segmentDistance);
    data.testKind = in.Int32();
    data.startTime = in.Int32();
    if (in.ok() && !IsKnownTestKind(data.testKind)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // Bytes after the record: another kind of file that happens to start alike.
    if (in.ok() && in.remaining() != 0) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    return in.outcome();
}

std::string EncodeStandardData(const StandardData& data) {
    ByteWriter out;
    WriteDataFileMagic(out);
    WriteSubjectHeader(out, data.subject);
    WriteSegmentEntries(out, data.timeCount, data.segmentTicks, data.segmentDistance);
    out.Int32(data.testKind);
    out.Int32(data.startTime);
    return out.content();
}

bool ReadStandardDataBytes(std::string_view bytes, ResultsStore& store, SubjectInfo& subject,
                           Prompts& prompts) {
    StandardData data;
    const ReadOutcome outcome = ParseStandardData(bytes, data);
    if (outcome != ReadOutcome::kOk) {
        ReportReadFailure(outcome, kIncompatibleData, prompts);
        return false;
    }
    Apply(data, store, subject);
    return true;
}

bool ReadStandardData(const std::string& path, ResultsStore& store, SubjectInfo& subject,
                      Prompts& prompts) {
    const std::optional<std::string> bytes = ReadFileOrReport(path, prompts);
    return bytes && ReadStandardDataBytes(*bytes, store, subject, prompts);
}

bool WriteStandardData(const std::string& path, ResultsStore& store, const SubjectInfo& subject,
                       Prompts& prompts) {
    StandardData data;
    data.subject = subject;
    CopySegmentEntries(store, data.timeCount, data.segmentTicks, data.segmentDistance);
    data.testKind = store.testKind;
    data.startTime = store.startTime;
    if (!SaveWithOverwriteQuestion(path, EncodeStandardData(data), prompts)) {
        return false;
    }
    store.dataSaved = 1;
    return true;
}

}  // namespace kd
