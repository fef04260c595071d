// register list and register import: the subject register's subjects, and
// the subject dialog's CSV import, through the same register model.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "json_number.h"
#include "register/subject_register_model.h"
#include "register_root.h"
#include "text_columns.h"

namespace kd::cli {

namespace {

using Json = nlohmann::ordered_json;

// The exit codes this text promises come from Import's kExitSuccess, kExitIncomplete and
// kExitFailure, so they must stay in step.
constexpr const char* kRegisterUsage =
    "kelvo-davod-cli register list [--root DIR] [--json]\n"
    "       kelvo-davod-cli register import CSV [--root DIR] [--json]\n\n"
    "list prints the register's subjects; import adds the subjects of a CSV file\n"
    "(name, sex, birth date, height, weight) as the subject dialog's Import CSV does,\n"
    "naming each refused line on standard error. import exits 0 when every line was\n"
    "imported, 3 when some were refused and 1 when the file cannot be read.";

struct RegisterArguments {
    std::optional<std::string> root;
    bool json = false;
    std::vector<std::string> positionals;
};

// Any value but 0 prints as male, including values other than 0 and 1.
const char* SexName(int32_t sex) {
    return sex == 0 ? "female" : "male";
}

// 0 is unknown.
Json KnownOrNull(int32_t value) {
    return value != 0 ? Json(value) : Json(nullptr);
}

// The text table leaves an unknown 0 blank, in the way KnownOrNull gives null in JSON.
std::string KnownOrEmpty(int32_t value) {
    return value != 0 ? std::to_string(value) : std::string();
}

// Writes one object whose "subjects" array follows the order model.subjects() gives. An empty
// birth date becomes null, like an unknown height or weight.
void WriteSubjectsJson(std::ostream& out, const std::vector<SubjectEntry>& subjects) {
    Json list = Json::array();
    for (const SubjectEntry& subject : subjects) {
        const SubjectRecord& record = subject.record;
        Json json;
        json["name"] = record.name;
        json["folder"] = subject.id;
        json["sex"] = SexName(record.sex);
        json["birth_date"] = record.birthDate.empty() ? Json(nullptr) : Json(record.birthDate);
        json["height_cm"] = KnownOrNull(record.height);
        json["weight_kg"] = KnownOrNull(record.weight);
        list.push_back(std::move(json));
    }
    out << JsonText(Json{{"subjects", list}}) << "\n";
}

void WriteSubjectsText(std::ostream& out, const std::vector<SubjectEntry>& subjects) {
    // The second list right-aligns the two number columns, and its length of six sets how many
    // columns are printed.
    TextColumns table({"name", "folder", "sex", "birth date", "height (cm)", "weight (kg)"},
                      {false, false, false, false, true, true});
    for (const SubjectEntry& subject : subjects) {
        const SubjectRecord& record = subject.record;
        table.Add({record.name, subject.id, SexName(record.sex), record.birthDate,
                   KnownOrEmpty(record.height), KnownOrEmpty(record.weight)});
    }
    table.Write(out);
}

// Listing itself cannot fail; any problems loading the register were already printed by Register.
int List(const SubjectRegisterModel& model, bool json, Streams streams) {
    if (json) {
        WriteSubjectsJson(streams.out, model.subjects());
    } else {
        WriteSubjectsText(streams.out, model.subjects());
    }
    return kExitSuccess;
}

// "Line 3: ..." as "squad.csv:3: ...", the form compilers and editors know.
std::string LineMessage(const std::string& path, const std::string& error) {
    constexpr std::string_view kLine = "Line ";
    const size_t colon = error.find(": ");
    if (error.rfind(kLine, 0) != 0 || colon == std::string::npos) {
        return path + ": " + error;
    }
    return path + ":" + error.substr(kLine.size(), colon - kLine.size()) + error.substr(colon);
}

int Import(SubjectRegisterModel& model, const std::string& path, bool json, Streams streams) {
    const CsvImportResult result = model.ImportCsvFile(path);
    // An unreadable file ends the command with failure before any JSON or count is printed.
    if (result.unreadable) {
        // The register's message names the file; the system's words say why.
        const std::string cause = ReadProblem(path);
        for (std::string error : result.errors) {
            // The cause goes in before the final full stop, so "... cannot be read." becomes "...
            // cannot be read (cause).". Messages with no final full stop are left as they are.
            if (!cause.empty() && error.ends_with('.')) {
                error.insert(error.size() - 1, " (" + cause + ")");
            }
            streams.err << CommandPrefix("register") << error << "\n";
        }
        return kExitFailure;
    }
    // Refused lines go to standard error even with --json. The JSON errors array repeats them as
    // the register wrote them, without the path.
    for (const std::string& error : result.errors) {
        streams.err << CommandPrefix("register") << LineMessage(path, error) << "\n";
    }
    if (json) {
        Json errors = Json::array();
        for (const std::string& error : result.errors) {
            errors.push_back(error);
        }
        streams.out << JsonText(Json{{"imported", result.imported}, {"errors", errors}}) << "\n";
    } else {
        // The first line of the subject dialog's report.
        streams.out << result.imported << " subjects imported.\n";
    }
    // Even one refused line gives kExitIncomplete, however many other lines were imported.
    return result.errors.empty() ? kExitSuccess : kExitIncomplete;
}

int Register(const CLI::App& command, const RegisterArguments& arguments, Streams streams) {
    const std::vector<std::string>& words = arguments.positionals;
    // Only "list" alone or "import" with one CSV file is accepted; any extra word is a usage
    // error.
    const bool list = words.size() == 1 && words[0] == "list";
    const bool import = words.size() == 2 && words[0] == "import";
    if (!list && !import) {
        return ReportUsageError(command, "register takes list, or import and one CSV file",
                                streams);
    }
    const std::string root = arguments.root.value_or(InstalledRegisterRoot());
    // An import makes the register's folder, as the window does on first use.
    if (list && !CheckRegisterRoot("register", root, streams.err)) {
        return kExitFailure;
    }
    SubjectRegisterModel model;
    // Problems loading the register are printed but do not stop the command; whatever did load is
    // listed or imported into.
    for (const std::string& problem : model.Load(root)) {
        streams.err << CommandPrefix("register") << problem << "\n";
    }
    return list ? List(model, arguments.json, streams)
                : Import(model, words[1], arguments.json, streams);
}

}  // namespace

// As in the other commands, the arguments are shared with the returned run, and the command must
// outlive it.
CommandRun DefineRegisterCommand(CLI::App& command) {
    SetHelp(command, kRegisterUsage);
    auto arguments = std::make_shared<RegisterArguments>();
    command.add_option("--root", arguments->root, RootOptionHelp())->type_name("DIR");
    command.add_flag("--json", arguments->json, "print one JSON object");
    command.add_option("positionals", arguments->positionals);
    return
        [&command, arguments](Streams streams) { return Register(command, *arguments, streams); };
}

}  // namespace kd::cli
