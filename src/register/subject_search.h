// The athlete bar's search: the subjects a coach means by the first letters
// they type, without regard to case or accents.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "register/subject_register_model.h"

namespace kd {

// The subjects whose description ("Name (1990)") holds every word typed, as
// SearchKeyUtf8 keys them, so that "zof" finds "Žofia" and "nov 2004" finds
// "Novák Eva (2004)". Those where every typed word begins a word of the
// description come first, since a coach types the start of a name; then
// those that hold a typed word anywhere within a word. Each group keeps the
// register's order, and at most limit come back. Nothing is typed: nothing
// is found.
std::vector<const SubjectEntry*> FindSubjects(const SubjectRegisterModel& model,
                                              std::string_view typed, size_t limit);

}  // namespace kd
