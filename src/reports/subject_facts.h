// The run's facts in words, from the data held: who ran (sex, age, height,
// weight as the data file keeps them) and which test with which start. The
// header box, the printed page, the CSV export and the restore question all
// say them alike.
#pragma once

#include <string>

#include "base/results_store.h"
#include "base/subject_info.h"

namespace kd {

// "split test", "shuttle run", "players test", "special shuttle".
std::string TestName(const ResultsStore& store);
// "microphone", "photocell", "start block", "microphone and start block" for
// a split test; empty for the other tests, which have no start of their own.
std::string StartName(const ResultsStore& store);
// "Split times, microphone start", "Shuttle run", ...
std::string TestAndStart(const ResultsStore& store);
// "Female, 20 y, 172 cm, 60 kg — Split times, microphone start"; a value the
// file holds as 0 was never given and is left out.
std::string SubjectFactsLine(const SubjectInfo& subject, const ResultsStore& store);

}  // namespace kd
