// The session file: a testing day as a small UTF-8 text, one record a line,
// fields separated by tabs, so that a crash at any moment leaves a file from
// which the day resumes where it stopped.
//
//   kelvo-davod testing day
//   version  1
//   test     split  <start kind>  <six split fields>   or   shuttle  <segments>  <length>
//   trials   <1..10>
//   order    rounds | blocks
//   arm-next yes | no
//   ended    yes | no
//   athlete  <folder>  <description>  <previous best in ms | ->     (one an athlete)
//   queue    <athlete index>...
//   last     <athlete>  <trial>                                     (when Repeat may apply)
//   run      <athlete>  <trial>  kept | set-aside  complete | incomplete  <start>  <file>
//            [<distance m>  <ms>]...                                (one an attempt, oldest first)
//
// Text fields escape backslash, tab, line feed and carriage return with a
// backslash. The file is read as untrusted: anything out of place is refused
// with the line that holds it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session/session_state.h"

namespace kd {

std::string EncodeSession(const SessionState& state);

struct SessionParse {
    std::optional<SessionState> state;
    // "testing-day.session, line 7: athlete 12 is not in the session." when
    // the text is refused.
    std::string error;
};

// Reads what EncodeSession wrote; fileName names the file in the error.
SessionParse ParseSession(std::string_view text, const std::string& fileName);

// The state kept in file. No file is no state and no error; a file that
// cannot be read or is refused is no state, and the error says why.
SessionParse ReadSessionFile(const std::filesystem::path& file);

}  // namespace kd
