// history and ranking: an athlete's runs from a subject's folder, and the
// squad's best times at one distance over the register.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "argument_values.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "history/athlete_history.h"
#include "history/history_pages.h"
#include "json_number.h"
#include "register_root.h"
#include "text_columns.h"

namespace kd::cli {

namespace {

using Json = nlohmann::ordered_json;

// A birth year as four digits.
constexpr int32_t kFirstBirthYear = 1000;
// These are the inclusive bounds passed to ParseInteger for both birth-year options, so "999" or
// "10000" is a usage error.
constexpr int32_t kLastBirthYear = 9999;

constexpr const char* kHistoryUsage =
    "kelvo-davod-cli history FOLDER [--json]\n\n"
    "Lists the runs saved in a subject's folder (.gate and .gate3 files), oldest first,\n"
    "with their elapsed distances and times and, for sprints timed from the start\n"
    "signal, the sprint profile's MSS and TAU. Files that cannot be read are named\n"
    "on standard error with the reason and skipped.";

constexpr const char* kRankingUsage =
    "kelvo-davod-cli ranking --distance M [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                        [--start MODE] [--sex female|male] [--born-from YEAR]\n"
    "                        [--born-to YEAR] [--root DIR] [--json]\n\n"
    "Ranks every subject of the register by the best elapsed time at M metres among\n"
    "its split tests started between the two dates (inclusive), each start on its\n"
    "own: microphone, start-block, microphone+start-block, photocell. --start keeps\n"
    "one of them; --sex and the birth years (inclusive) choose the subjects. Equal\n"
    "times share a rank.";

// A missing start mode is written as null rather than left out, so every run and every ranking row
// has the same keys.
Json StartModeJson(const std::optional<RunStartMode>& mode) {
    return mode ? Json(RunStartModeName(*mode)) : Json(nullptr);
}

// This list appears in the JSON as well; the same files are also named on standard error
// afterwards.
Json SkippedJson(const std::vector<SkippedFile>& skipped) {
    Json files = Json::array();
    for (const SkippedFile& file : skipped) {
        files.push_back({{"file", file.file}, {"reason", file.reason}});
    }
    return files;
}

// ordered_json keeps keys in insertion order, so each run's object always lists them in this
// order. reaction_s and profile are null when absent, and shuttle_totals_s is an empty array for a
// run without shuttles.
Json RunJson(const HistoryRun& run) {
    Json gates = Json::array();
    for (const RunGate& gate : run.gates) {
        gates.push_back(
            {{"distance_m", JsonNumber(gate.distanceM)}, {"time_s", JsonNumber(gate.timeS)}});
    }
    Json totals = Json::array();
    for (const double total : run.shuttleTotalsS) {
        totals.push_back(JsonNumber(total));
    }
    Json json;
    json["file"] = run.file;
    json["start"] = LocalDateTimeText(run.start);
    json["test"] = RunTestName(run.test);
    json["start_mode"] = StartModeJson(run.startMode);
    json["reaction_s"] = run.reactionS ? JsonNumber(*run.reactionS) : Json(nullptr);
    json["gates"] = gates;
    json["shuttle_totals_s"] = totals;
    json["profile"] = run.profile ? Json{{"MSS", JsonNumber(run.profile->maxSpeed)},
                                         {"TAU", JsonNumber(run.profile->timeConstant)}}
                                  : Json(nullptr);
    return json;
}

// Runs appear in the order ReadAthleteHistory returned them.
void WriteHistoryJson(std::ostream& out, const AthleteHistory& history) {
    Json runs = Json::array();
    for (const HistoryRun& run : history.runs) {
        runs.push_back(RunJson(run));
    }
    Json json;
    json["subject"] = history.subject;
    json["runs"] = runs;
    json["skipped"] = SkippedJson(history.skipped);
    out << JsonText(json) << "\n";
}

// Only the parts a run has are joined, each after a comma. A run with a reaction of 0.152 s and
// nothing else reads as its test name followed by ", reaction 0.152 s".
std::string RunHeading(const HistoryRun& run) {
    std::string heading = std::string(RunTestName(run.test));
    if (run.startMode) {
        heading += std::string(", ") + RunStartModeName(*run.startMode);
    }
    if (run.reactionS) {
        heading += ", reaction " + FormatNumber("%.3f", *run.reactionS) + " s";
    }
    if (run.profile) {
        heading += ", MSS " + FormatNumber("%.3f", run.profile->maxSpeed) + " m/s, TAU " +
                   FormatNumber("%.3f", run.profile->timeConstant) + " s";
    }
    return heading;
}

// An empty subject is printed as "(not in the register)". Each run gets a blank line, then its
// date, file and heading, then one line per gate. A gate at 10 m and 1.85 s prints as "    10.0 m
// 1.850 s".
void WriteHistoryText(std::ostream& out, const AthleteHistory& history) {
    out << "Subject: " << (history.subject.empty() ? "(not in the register)" : history.subject)
        << "\n";
    for (const HistoryRun& run : history.runs) {
        out << "\n"
            << LocalDateTimeText(run.start) << "  " << run.file << "  " << RunHeading(run) << "\n";
        for (const RunGate& gate : run.gates) {
            out << FormatNumber("%8.1f", gate.distanceM) << " m"
                << FormatNumber("%10.3f", gate.timeS) << " s\n";
        }
        for (size_t i = 0; i < run.shuttleTotalsS.size(); ++i) {
            // Shuttles are numbered from 1 in a two-wide field, so the first prints as " 1".
            out << "  shuttle " << FormatNumber("%2.0f", static_cast<double>(i + 1))
                << FormatNumber("%10.3f", run.shuttleTotalsS[i]) << " s\n";
        }
    }
}

// Skipped files go to standard error, named from the folder the user gave.
void ReportSkipped(std::string_view command, const std::filesystem::path& folder,
                   const std::vector<SkippedFile>& skipped, std::ostream& err) {
    // Each file name is taken relative to the folder, so joining the two gives the path as the
    // user would type it.
    for (const SkippedFile& file : skipped) {
        err << CommandPrefix(command) << (folder / file.file).string() << ": skipped, "
            << file.reason << "\n";
    }
}

struct HistoryArguments {
    bool json = false;
    std::vector<std::string> positionals;
};

int History(const CLI::App& command, const HistoryArguments& arguments, Streams streams) {
    if (arguments.positionals.size() != 1) {
        return ReportUsageError(command, "history takes exactly one FOLDER", streams);
    }
    const std::filesystem::path folder = arguments.positionals[0];
    std::error_code ec;
    // The error_code overload does not throw. A missing path and a plain file both end here, with
    // ReadProblem adding a cause when it finds one.
    if (!std::filesystem::is_directory(folder, ec)) {
        const std::string cause = ReadProblem(folder.string());
        streams.err << CommandPrefix("history") << folder.string() << ": is not a folder"
                    << (cause.empty() ? "" : " (" + cause + ")") << "\n";
        return kExitFailure;
    }
    // Skipped files are reported after the output in both formats, and the command still succeeds
    // when some files were skipped.
    const AthleteHistory history = ReadAthleteHistory(folder);
    if (arguments.json) {
        WriteHistoryJson(streams.out, history);
    } else {
        WriteHistoryText(streams.out, history);
    }
    ReportSkipped("history", folder, history.skipped, streams.err);
    return kExitSuccess;
}

// Options are kept as text so that ReadQuery can check them and word its own messages.
struct RankingArguments {
    std::optional<std::string> distance;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> start;
    std::optional<std::string> sex;
    std::optional<std::string> bornFrom;
    std::optional<std::string> bornTo;
    std::optional<std::string> root;
    bool json = false;
    std::vector<std::string> positionals;
};

// Reads the query from the arguments; an empty result names the usage error.
std::string ReadQuery(const RankingArguments& arguments, RankingQuery& query) {
    // Any positional argument is refused, because the register folder comes only from --root or
    // its default.
    if (!arguments.positionals.empty()) {
        return "ranking takes no FILE or FOLDER; the register is chosen with --root";
    }
    if (!arguments.distance) {
        return "ranking needs --distance";
    }
    // Zero and negatives are refused: "0" and "-5" are errors, while "30" or "30.5" is accepted.
    const std::optional<double> distance = ParseDecimal(*arguments.distance);
    if (!distance || *distance <= 0.0) {
        return "--distance takes a number of metres above 0";
    }
    query.distanceM = *distance;
    // The dates are copied without checks here; FaultOf checks them later, so a bad date is
    // reported only after the other options pass.
    query.from = arguments.from;
    query.to = arguments.to;
    if (arguments.start) {
        query.startMode = RunStartModeNamed(*arguments.start);
        if (!query.startMode) {
            return "--start takes microphone, start-block, microphone+start-block or photocell";
        }
    }
    if (arguments.sex) {
        if (*arguments.sex != "female" && *arguments.sex != "male") {
            return "--sex takes female or male";
        }
        // The query encodes sex as a number: 0 for female, 1 for male.
        query.sex = *arguments.sex == "female" ? 0 : 1;
    }
    // Both birth-year options go through one loop. Each writes its parsed year straight into the
    // query, and a failed parse leaves it empty, which produces the message.
    for (const auto& [name, text, year] :
         {std::tuple{"--born-from", arguments.bornFrom, &query.bornFrom},
          std::tuple{"--born-to", arguments.bornTo, &query.bornTo}}) {
        if (text) {
            *year = ParseInteger(*text, kFirstBirthYear, kLastBirthYear);
            if (!*year) {
                return std::string(name) + " takes a year YYYY";
            }
        }
    }
    // FaultOf checks what needs more than one field: the date formats and the order of each pair
    // of bounds.
    switch (FaultOf(query)) {
        case RankingQueryFault::kNone:
            return {};
        case RankingQueryFault::kFromNotADate:
            return "--from takes a date YYYY-MM-DD";
        case RankingQueryFault::kToNotADate:
            return "--to takes a date YYYY-MM-DD";
        case RankingQueryFault::kFromAfterTo:
            return "--from is after --to";
        case RankingQueryFault::kBornFromAfterBornTo:
            return "--born-from is after --born-to";
    }
    // Reached only for a fault value the switch does not list.
    return {};
}

// The rows of every group in one list: each row's start_mode names its group.
void WriteRankingJson(std::ostream& out, const Ranking& ranking) {
    // All groups go into one flat array. Because each start is ranked on its own, start_mode tells
    // which ranking a row's rank belongs to.
    Json rows = Json::array();
    for (const RankingGroup& group : ranking.groups) {
        for (const RankingRow& row : group.rows) {
            Json json;
            json["rank"] = row.rank;
            json["subject"] = row.subject;
            json["time_s"] = JsonNumber(row.timeS);
            json["start"] = LocalDateTimeText(row.run.start);
            json["file"] = row.run.file;
            json["start_mode"] = StartModeJson(row.run.startMode);
            rows.push_back(std::move(json));
        }
    }
    Json json;
    json["distance_m"] = JsonNumber(ranking.distanceM);
    json["rows"] = rows;
    out << JsonText(json) << "\n";
}

// A table a start, under its heading.
void WriteRankingText(std::ostream& out, const RankingQuery& query, const Ranking& ranking) {
    // The heading is always printed, even when the ranking is empty and a single sentence follows
    // it.
    out << RankingHeading(query) << "\n";
    if (ranking.groups.empty()) {
        out << "No subject has a split test with a gate at this distance.\n";
        return;
    }
    for (const RankingGroup& group : ranking.groups) {
        out << "\n" << RankingGroupHeading(group.startMode) << "\n";
        TextColumns table({"rank", "time (s)", "subject", "start", "file"},
                          {true, true, false, false, false});
        for (const RankingRow& row : group.rows) {
            table.Add({std::to_string(row.rank), FormatNumber("%.3f", row.timeS), row.subject,
                       LocalDateTimeText(row.run.start), row.run.file});
        }
        table.Write(out);
    }
}

// The query is checked before the register folder, so a usage error is reported even when the root
// is also wrong.
int RankingCommand(const CLI::App& command, const RankingArguments& arguments, Streams streams) {
    RankingQuery query;
    if (const std::string error = ReadQuery(arguments, query); !error.empty()) {
        return ReportUsageError(command, error, streams);
    }
    // Without --root the installed register is used.
    const std::string root = arguments.root.value_or(InstalledRegisterRoot());
    if (!CheckRegisterRoot("ranking", root, streams.err)) {
        return kExitFailure;
    }
    const Ranking ranking = RankSubjects(root, query);
    if (arguments.json) {
        WriteRankingJson(streams.out, ranking);
    } else {
        WriteRankingText(streams.out, query, ranking);
    }
    // Skipped files are named relative to the register root.
    ReportSkipped("ranking", root, ranking.skipped, streams.err);
    return kExitSuccess;
}

}  // namespace

// The subcommand is captured by reference because it outlives the run. The arguments are shared so
// that the run can read what CLI11 wrote during parsing.
CommandRun DefineHistoryCommand(CLI::App& command) {
    SetHelp(command, kHistoryUsage);
    auto arguments = std::make_shared<HistoryArguments>();
    command.add_flag("--json", arguments->json, "print one JSON object");
    command.add_option("positionals", arguments->positionals);
    return [&command, arguments](Streams streams) { return History(command, *arguments, streams); };
}

CommandRun DefineRankingCommand(CLI::App& command) {
    SetHelp(command, kRankingUsage);
    auto arguments = std::make_shared<RankingArguments>();
    command.add_option("--distance", arguments->distance, "the distance in metres")->type_name("M");
    command.add_option("--from", arguments->from, "the first day")->type_name("YYYY-MM-DD");
    command.add_option("--to", arguments->to, "the last day")->type_name("YYYY-MM-DD");
    command.add_option("--start", arguments->start, "only runs with this start")->type_name("MODE");
    command.add_option("--sex", arguments->sex, "only subjects of this sex")
        ->type_name("female|male");
    command.add_option("--born-from", arguments->bornFrom, "only subjects born in or after YEAR")
        ->type_name("YEAR");
    command.add_option("--born-to", arguments->bornTo, "only subjects born in or before YEAR")
        ->type_name("YEAR");
    command.add_option("--root", arguments->root, RootOptionHelp())->type_name("DIR");
    command.add_flag("--json", arguments->json, "print one JSON object");
    command.add_option("positionals", arguments->positionals);
    // The shared arguments stay alive for as long as this run exists, after the definition
    // function has returned.
    return [&command, arguments](Streams streams) {
        return RankingCommand(command, *arguments, streams);
    };
}

}  // namespace kd::cli
