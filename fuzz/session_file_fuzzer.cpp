#include <cstdlib>

#include "fuzz_support.h"
#include "session/session_file.h"
#include "session/session_page.h"
#include "session/session_table.h"
#include "session/testing_day_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const SessionParse parsed = ParseSession(fuzz::AsBytes(data, size), "fuzz.session");
    if (!parsed.state) {
        if (parsed.error.empty()) {
            std::abort();
        }
        return 0;
    }
    // What is accepted is written back as read.
    const std::string encoded = EncodeSession(*parsed.state);
    const SessionParse again = ParseSession(encoded, "again.session");
    if (!again.state || *again.state != *parsed.state || EncodeSession(*again.state) != encoded) {
        std::abort();
    }
    // And a session can go on from it, in memory: Repeat and AddAthlete are
    // left out, as they touch the folders the file names.
    TestingDaySession session({}, *parsed.state);
    SessionPage("", SessionTableOf(session.state()));
    SessionCsv(session.state());
    session.Skip();
    session.RecordRun({"run.gate", 0, {{10.0, 1000}}, true});
    SessionTopFive(SessionTableOf(session.state()));
    return 0;
}
