// Where the register commands look when no --root is given: the register of
// the installed program, as the window derives it for an installed copy; and
// the athlete a command line names in it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kd {
class SubjectRegisterModel;
struct SubjectEntry;
}  // namespace kd

namespace kd::cli {

// ~/Kelvo_Davod/DATA
std::string InstalledRegisterRoot();
// The --root option's help, naming that folder.
std::string RootOptionHelp();

// The register's folder must exist: a mistyped --root would otherwise give an
// empty answer that looks right. False, after saying so, when it does not.
bool CheckRegisterRoot(std::string_view command, const std::string& root, std::ostream& err);

// The subjects a typed name may mean: none, the one meant, or every one it
// fits when it fits several.
struct AthleteMatches {
    std::vector<const SubjectEntry*> subjects;
    bool Unique() const { return subjects.size() == 1; }
};

// The subject whose description ("Name (1990)") or, failing that, whose name
// is typed, without regard to case or accents. A run is filed under what this
// finds, so a name is never guessed from its first letters. Where several fit,
// the one written exactly as typed is meant: the register may hold "Novák Eva"
// and "Novak Eva", which only their accents tell apart.
AthleteMatches FindAthlete(const SubjectRegisterModel& model, std::string_view typed);

}  // namespace kd::cli
