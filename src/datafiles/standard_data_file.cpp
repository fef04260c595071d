#include "datafiles/standard_data_file.h"

#include <algorithm>

#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"

namespace kd {

namespace {

void Apply(const StandardData& data, ResultsStore& store, SubjectInfo& subject) {
    const int32_t n = data.timeCount;
    subject = data.subject;
    std::copy_n(data.segmentTicks.begin(), n, store.segmentTicks);
    std::copy_n(data.segmentDistance.begin(), n, store.segmentDistance);
    store.testKind = data.testKind;
    store.startTime = data.startTime;
    store.timeCount.store(n);
    std::fill_n(store.elapsedDistance, n, 0.0f);
    std::fill_n(store.elapsedTicks, n, 0);
    store.RecomputeElapsed(n);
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
    data.timeCount = in.Int32();
    if (in.ok() && (data.timeCount < 0 || data.timeCount > kMaxEntries)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    for (int32_t i = 0; in.ok() && i < data.timeCount; ++i) {
        data.segmentTicks[i] = in.Int32();
    }
    for (int32_t i = 0; in.ok() && i < data.timeCount; ++i) {
        data.segmentDistance[i] = in.Float32();
    }
    data.testKind = in.Int32();
    data.startTime = in.Int32();
    if (in.ok() && !IsKnownTestKind(data.testKind)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    return in.outcome();
}

std::string EncodeStandardData(const StandardData& data) {
    ByteWriter out;
    WriteDataFileMagic(out);
    WriteSubjectHeader(out, data.subject);
    out.Int32(data.timeCount);
    for (int32_t i = 0; i < data.timeCount; ++i) {
        out.Int32(data.segmentTicks[i]);
    }
    for (int32_t i = 0; i < data.timeCount; ++i) {
        out.Float32(data.segmentDistance[i]);
    }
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
    data.timeCount = std::clamp(store.timeCount.load(), 0, kMaxEntries);
    std::copy_n(store.segmentTicks, data.timeCount, data.segmentTicks.begin());
    std::copy_n(store.segmentDistance, data.timeCount, data.segmentDistance.begin());
    data.testKind = store.testKind;
    data.startTime = store.startTime;
    if (!SaveWithOverwriteQuestion(path, EncodeStandardData(data), prompts)) {
        return false;
    }
    store.dataSaved = 1;
    return true;
}

}  // namespace kd
