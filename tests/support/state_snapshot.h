// Everything a file routine may change, as one comparable string, so that a
// test can show that a refused or failed read changed nothing.
#pragma once

#include <string>
#include <type_traits>

#include "base/protocol.h"
#include "base/results_store.h"
#include "base/subject_info.h"
#include "reports/graph_setup.h"

namespace kd::test {

namespace detail {

// Appends the object's raw bytes. The static_assert refuses any type whose bytes do not hold its
// value alone, such as std::string, whose bytes would include a pointer.
template <typename T>
void Add(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first so that the boundary between neighbouring texts counts: "ab" then "c" and
// "a" then "bc" give different snapshots, although their characters join the same way.
inline void AddText(std::string& out, const std::string& text) {
    Add(out, text.size());
    out += text;
}

}  // namespace detail

// Each part defaults to a value-initialised object, so a test that cares only about the store
// still compares like with like. Two snapshots are equal only when every field listed here matches
// byte for byte, and a field not added here is never compared.
inline std::string Snapshot(const ResultsStore& store, const SubjectInfo& subject = {},
                            const Protocol& protocol = {}, const GraphSetup& graph = {}) {
    using detail::Add;
    using detail::AddText;
    std::string out;
    Add(out, store.setup);
    Add(out, store.sensitivity);
    // load() turns each atomic into its plain value, since std::atomic itself is not trivially
    // copyable and Add would refuse it.
    Add(out, store.refractoryTicks.load());
    Add(out, store.specialShuttleSetup);
    Add(out, store.specialShuttleActive);
    Add(out, store.segmentTicks);
    Add(out, store.timeCount.load());
    Add(out, store.segmentDistance);
    Add(out, store.elapsedDistance);
    Add(out, store.elapsedTicks);
    Add(out, store.shuttleTable);
    Add(out, store.shuttleRow.load());
    Add(out, store.testKind);
    Add(out, store.startTime);
    for (const bool flag : {store.playersTest, store.playerNamesValid, store.dataPresent,
                            store.dataSaved, store.measurementIdle}) {
        Add(out, static_cast<int32_t>(flag));
    }
    for (const std::string* text : {&subject.subjectName, &subject.subjectComment1,
                                    &subject.subjectComment2, &subject.subjectComment3}) {
        AddText(out, *text);
    }
    for (const int32_t value :
         {subject.subjectSex, subject.subjectAge, subject.subjectHeight, subject.subjectWeight}) {
        Add(out, value);
    }
    AddText(out, protocol.protocolName);
    Add(out, protocol.protocolDistance);
    Add(out, protocol.playerCount);
    for (const std::string& name : protocol.playerNames) {
        AddText(out, name);
    }
    // Field by field: the struct's padding holds no value.
    for (const int32_t value :
         {graph.graphYParameter, graph.speedAxisMin, graph.speedAxisMax, graph.speedAxisStep,
          graph.timeAxisMin, graph.timeAxisMax, graph.timeAxisStep}) {
        Add(out, value);
    }
    Add(out, static_cast<int32_t>(graph.automaticRange));
    return out;
}

}  // namespace kd::test
