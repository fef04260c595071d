/*
 * Finds the default register folder, checks that a given folder exists, and matches a typed
 * athlete against the register's subjects. FindAthlete compares case- and accent-folded search
 * keys, tries descriptions before names, and among several fits prefers the single one written
 * exactly as typed.
 */
#include "register_root.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/program_folders.h"
#include "command_files.h"
#include "register/case_fold.h"
#include "register/subject_record.h"
#include "register/subject_register_model.h"

namespace kd::cli {

std::string InstalledRegisterRoot() {
    // No program folder of its own: the tool is never where the window runs from.
    return DeriveProgramFolders({}, DefaultPerUserFolder()).registerDataRoot;
}

std::string RootOptionHelp() {
    // The help is built at each call, so it shows the folder for the user running the tool.
    return "the register's folder, one folder a subject (default " + InstalledRegisterRoot() + ")";
}

bool CheckRegisterRoot(std::string_view command, const std::string& root, std::ostream& err) {
    std::error_code ec;
    // An error from is_directory, such as a missing path, is caught in ec rather than thrown and
    // counts as no folder.
    if (std::filesystem::is_directory(root, ec)) {
        return true;
    }
    const std::string cause = ReadProblem(root);
    err << CommandPrefix(command) << root << ": the register folder does not exist"
        << (cause.empty() ? "" : " (" + cause + ")") << "\n";
    return false;
}

AthleteMatches FindAthlete(const SubjectRegisterModel& model, std::string_view typed) {
    using Field = const std::string& (*)(const SubjectEntry&);
    const Field description = [](const SubjectEntry& subject) -> const std::string& {
        return subject.description;
    };
    const Field name = [](const SubjectEntry& subject) -> const std::string& {
        return subject.record.name;
    };
    // Blanks around the typed text are dropped both for the search key and for the exact
    // comparison.
    typed = TrimBlanks(typed);
    const std::u32string key = SearchKeyUtf8(typed);
    // The description first: "Eva" is the subject of that description even
    // when "Eva (2004)" shares the name, or it could never be chosen.
    for (const Field field : {description, name}) {
        AthleteMatches fitting;
        AthleteMatches exact;
        for (const SubjectEntry& subject : model.subjects()) {
            // Matching is on the whole key and never on a prefix.
            if (SearchKeyUtf8(field(subject)) == key) {
                fitting.subjects.push_back(&subject);
                if (field(subject) == typed) {
                    exact.subjects.push_back(&subject);
                }
            }
        }
        if (!fitting.subjects.empty()) {
            // If several fit and exactly one is written as typed, only that one is returned;
            // otherwise all that fit are returned. Typed "Novak Eva" fits "Novák Eva" and "Novak
            // Eva" but matches only the second exactly.
            return exact.Unique() ? exact : fitting;
        }
    }
    // Nothing fits in either field, so the result is empty.
    return {};
}

}  // namespace kd::cli
