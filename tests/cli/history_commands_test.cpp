/*
 * Writes subject folders with data files into a temporary register, then runs the history, ranking
 * and register commands against them. History lists a subject's runs with gate times and fitted
 * profiles, and reports unreadable files as skipped. Ranking gives times at one distance grouped
 * by start mode, narrowed by filters. Register import is compared with the subject dialog's own
 * import of the same CSV. JSON output is parsed whole and compared with expected objects, and
 * refused arguments must exit with kExitUsage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "history/history_files.h"
#include "register/subject_register_model.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using nlohmann::json;
using test::LocalStart;
using test::RunCli;
using test::TempDir;
using test::WriteRun;

// The whole of standard output is one JSON object.
json ParseOut(const test::CliResult& result) {
    // Every JSON answer ends with a newline, and json::parse throws, failing the test, if the
    // output holds anything besides one object.
    EXPECT_EQ(result.out.back(), '\n');
    return json::parse(result.out);
}

TEST(HistoryCommand, PrintsEveryRunAndSkippedFileAsJson) {
    TempDir root;
    const auto folder = test::AddSubject(root.path(), "Novak Jan", "1990-05-17");
    // Reaction run: a 160 ms reaction, then splits of 1158, 735 and 648 ms over 5 m each, which
    // gives gates at 1.158, 1.893 and 2.541 s.
    WriteRun(folder / "reaction.gate", kMicrophoneWithReaction, LocalStart(2024, 5, 2, 9, 30),
             {160, 1158, 735, 648}, {5, 5, 5});
    // Photocell start: a zero first entry at 0 m, then 1000 and 1100 ms over 10 m each, which
    // gives 1.0 s at 10 m and 2.1 s at 20 m.
    WriteRun(folder / "photocell.gate", kPhotocellStart, LocalStart(2024, 5, 1, 8, 0, 5),
             {0, 1000, 1100}, {0, 10, 10});
    test::WriteSpecialShuttle(folder / "special.gate3", LocalStart(2024, 5, 3), {9000});
    // 300 bytes of 'x' cannot be read as a data file, so the file is reported as skipped.
    test::WriteBytes((folder / "broken.gate").string(), std::string(300, 'x'));
    // The players file appears neither among the runs nor among the skipped files.
    test::WritePlayers(folder / "team.gate2", LocalStart(2024, 5, 4));

    const auto result = RunCli({"history", folder.string(), "--json"});

    ASSERT_EQ(result.code, 0) << result.err;
    // The skip is reported on standard error as well as in the JSON.
    const std::string skipped = "kelvo-davod-cli history: " + (folder / "broken.gate").string() +
                                ": skipped, Incompatible data\n";
    EXPECT_EQ(result.err, skipped);
    const json expected = json::parse(R"json({
        "subject": "Novak Jan (1990)",
        "runs": [
            {"file": "photocell.gate", "start": "2024-05-01T08:00:05", "test": "split",
             "start_mode": "photocell", "reaction_s": null,
             "gates": [{"distance_m": 10, "time_s": 1.0}, {"distance_m": 20, "time_s": 2.1}],
             "shuttle_totals_s": [], "profile": null},
            {"file": "reaction.gate", "start": "2024-05-02T09:30:00", "test": "split",
             "start_mode": "microphone+start-block", "reaction_s": 0.16,
             "gates": [{"distance_m": 5, "time_s": 1.158}, {"distance_m": 10, "time_s": 1.893},
                       {"distance_m": 15, "time_s": 2.541}],
             "shuttle_totals_s": [], "profile": "fitted"},
            {"file": "special.gate3", "start": "2024-05-03T12:00:00", "test": "special-shuttle",
             "start_mode": null, "reaction_s": null, "gates": [], "shuttle_totals_s": [9.0],
             "profile": null}
        ],
        "skipped": [{"file": "broken.gate", "reason": "Incompatible data"}]
    })json");
    json printed = ParseOut(result);
    // The fitted profile is an object with positive MSS and TAU; replacing it with "fitted" lets
    // the rest be compared exactly.
    ASSERT_TRUE(printed["runs"][1]["profile"].is_object()) << result.out;
    EXPECT_GT(printed["runs"][1]["profile"]["MSS"].get<double>(), 0.0);
    EXPECT_GT(printed["runs"][1]["profile"]["TAU"].get<double>(), 0.0);
    printed["runs"][1]["profile"] = "fitted";
    EXPECT_EQ(printed, expected);

    // Without --json the answer is text with a subject line, the skipped file stays out of
    // standard output, and standard error is unchanged.
    const auto text = RunCli({"history", folder.string()});
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("Subject: Novak Jan (1990)\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("broken.gate"), std::string::npos);
    EXPECT_EQ(text.err, skipped);
}

TEST(RankingCommand, PrintsEachStartsRowsAsJsonAndRefusesBadArguments) {
    TempDir root;
    const auto ann = test::AddSubject(root.path(), "Adams Ann", "2004-02-01", 0);
    const auto bob = test::AddSubject(root.path(), "Brown Bob", "2005-03-04", 1);
    const auto cid = test::AddSubject(root.path(), "Clark Cid", "2006-05-06", 1);
    // Times at 30 m: a is 1.9 + 2.3 = 4.2 s, b is 2.0 + 2.2 = 4.2 s, c is 1.8 + 2.3 = 4.1 s after
    // its zero entry, and d is 2.0 + 2.3 = 4.3 s.
    WriteRun(ann / "a.gate", kMicrophoneStart, LocalStart(2024, 5, 1), {1900, 2300}, {10, 20});
    WriteRun(bob / "b.gate", kStartBlockStart, LocalStart(2024, 5, 2), {2000, 2200}, {10, 20});
    WriteRun(cid / "c.gate", kPhotocellStart, LocalStart(2024, 5, 3), {0, 1800, 2300}, {0, 10, 20});
    WriteRun(cid / "d.gate", kMicrophoneStart, LocalStart(2024, 5, 4), {2000, 2300}, {10, 20});

    const auto result = RunCli({"ranking", "--distance", "30", "--root", root.path().string(),
                                "--to=2024-05-04", "--json"});

    // The flying start is faster, yet ranked only against flying starts.
    ASSERT_EQ(result.code, 0) << result.err;
    // Rows come grouped by start mode, with ranks starting from 1 in each group by ascending time.
    EXPECT_EQ(ParseOut(result), json::parse(R"json({"distance_m": 30, "rows": [
        {"rank": 1, "subject": "Adams Ann (2004)", "time_s": 4.2, "start": "2024-05-01T12:00:00",
         "file": "a.gate", "start_mode": "microphone"},
        {"rank": 2, "subject": "Clark Cid (2006)", "time_s": 4.3, "start": "2024-05-04T12:00:00",
         "file": "d.gate", "start_mode": "microphone"},
        {"rank": 1, "subject": "Brown Bob (2005)", "time_s": 4.2, "start": "2024-05-02T12:00:00",
         "file": "b.gate", "start_mode": "start-block"},
        {"rank": 1, "subject": "Clark Cid (2006)", "time_s": 4.1, "start": "2024-05-03T12:00:00",
         "file": "c.gate", "start_mode": "photocell"}]})json"));

    const std::string rootArg = root.path().string();
    struct Filter {
        std::vector<std::string> options;
        std::vector<std::string> files;
    };
    // Each filter lists the files that remain, in printed order. Male keeps the second subject's
    // run and both of the third subject's runs, one birth year keeps one run, and the last
    // combination leaves nothing.
    for (const Filter& filter : {Filter{{"--start", "microphone"}, {"a.gate", "d.gate"}},
                                 Filter{{"--sex", "male"}, {"d.gate", "b.gate", "c.gate"}},
                                 Filter{{"--born-from", "2005", "--born-to", "2005"}, {"b.gate"}},
                                 Filter{{"--born-to", "2004", "--start", "photocell"}, {}}}) {
        std::vector<std::string> args = {"ranking", "--distance", "30",
                                         "--root",  rootArg,      "--json"};
        args.insert(args.end(), filter.options.begin(), filter.options.end());
        const auto filtered = RunCli(args);
        ASSERT_EQ(filtered.code, 0) << filtered.err;
        const json printed = ParseOut(filtered);
        std::vector<std::string> files;
        for (const json& row : printed["rows"]) {
            files.push_back(row["file"]);
        }
        EXPECT_EQ(files, filter.files) << filter.options[0];
    }

    // The text output starts with a heading that gives the distance and filter, then one block per
    // start mode; each row gives the rank, the time to three decimals, the subject, the start and
    // the file.
    const auto text = RunCli({"ranking", "--distance", "30", "--root", rootArg, "--sex", "male"});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out.substr(0, text.out.find("rank")),
              "Ranking at 30 m, male\n\nStart: microphone\n");
    for (const std::string line :
         {"   1     4.300  Clark Cid (2006)  2024-05-04T12:00:00  d.gate\n",
          "\nStart: start-block\n", "\nStart: photocell\n",
          "   1     4.100  Clark Cid (2006)  2024-05-03T12:00:00  c.gate\n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    }

    struct Refused {
        std::vector<std::string> options;
        std::string error;
    };
    // Each refusal exits with kExitUsage and names its rule: a day that does not exist, a month of
    // 13, reversed bounds, an unknown start mode or sex, a two-digit year, or a positional folder.
    for (const Refused& refused : std::vector<Refused>{
             {{}, "ranking needs --distance"},
             {{"--distance", "0"}, "--distance takes a number of metres above 0"},
             {{"--distance", "30", "--from", "2024-02-30"}, "--from takes a date YYYY-MM-DD"},
             {{"--distance", "30", "--to", "2024-13-45"}, "--to takes a date YYYY-MM-DD"},
             {{"--distance", "30", "--from", "2024-05-02", "--to", "2024-05-01"},
              "--from is after --to"},
             {{"--distance", "30", "--start", "flying"},
              "--start takes microphone, start-block, microphone+start-block or photocell"},
             {{"--distance", "30", "--sex", "f"}, "--sex takes female or male"},
             {{"--distance", "30", "--born-from", "05"}, "--born-from takes a year YYYY"},
             {{"--distance", "30", "--born-from", "2006", "--born-to", "2005"},
              "--born-from is after --born-to"},
             {{"--distance", "30", "FOLDER"},
              "ranking takes no FILE or FOLDER; the register is chosen with --root"}}) {
        std::vector<std::string> args = {"ranking", "--root", rootArg};
        args.insert(args.end(), refused.options.begin(), refused.options.end());
        const auto result = RunCli(args);
        EXPECT_EQ(result.code, kExitUsage) << refused.error;
        EXPECT_NE(result.err.find(refused.error), std::string::npos) << result.err;
    }
}

// Loads a register root into a fresh model and returns its subjects, so both imports can be read
// the same way.
std::vector<SubjectEntry> SubjectsIn(const std::string& root) {
    SubjectRegisterModel model;
    model.Load(root);
    return model.subjects();
}

TEST(RegisterCommand, ImportsAsTheSubjectDialogDoes) {
    TempDir dir;
    const std::string csv = dir.File("subjects.csv");
    // The CSV holds a header, a full row, a row with only name and sex, a row missing the sex, and
    // a duplicate of the first row.
    test::WriteBytes(csv,
                     "name;sex;birth date;height;weight\n"
                     "Novak Jan;m;1990-05-17;182;78\n"
                     "Svoboda Eva;f;;;\n"
                     "No Sex;;;;\n"
                     "Novak Jan;m;1990-05-17;182;78\n");
    const std::string cliRoot = dir.File("cli");
    const std::string windowRoot = dir.File("window");

    // The same file goes through the command and through the model the subject dialog uses, each
    // into its own root.
    const auto result = RunCli({"register", "import", csv, "--root", cliRoot});
    SubjectRegisterModel window;
    window.Load(windowRoot);
    const CsvImportResult windowImport = window.ImportCsvFile(csv);

    // Exit code 3 with two subjects imported: some rows failed while others were taken.
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(result.out, "2 subjects imported.\n");
    // The window's messages, each at its place in the file.
    std::string windowErrors;
    for (const std::string& error : windowImport.errors) {
        // Each window message loses its first five characters and gains the command's prefix and
        // the file path, so the command must report the same errors, tied to places in the CSV.
        windowErrors += "kelvo-davod-cli register: " + csv + ":" + error.substr(5) + "\n";
    }
    EXPECT_EQ(result.err, windowErrors);
    // The row without a sex is row 4, counting the header.
    EXPECT_NE(result.err.find(csv + ":4: The sex is missing."), std::string::npos);
    const auto imported = SubjectsIn(cliRoot);
    const auto expected = SubjectsIn(windowRoot);
    ASSERT_EQ(imported.size(), 2u);
    ASSERT_EQ(imported.size(), expected.size());
    // Both roots hold the same ids and records in the same order.
    for (size_t i = 0; i < imported.size(); ++i) {
        EXPECT_EQ(imported[i].id, expected[i].id);
        EXPECT_EQ(imported[i].record, expected[i].record);
    }

    const auto list = RunCli({"register", "list", "--root", cliRoot, "--json"});
    ASSERT_EQ(list.code, 0) << list.err;
    // Folders are named from the subject's name with a -1 suffix, the sex is written out, and
    // empty fields become null.
    EXPECT_EQ(ParseOut(list), json::parse(R"({"subjects": [
        {"name": "Novak Jan", "folder": "Novak_Jan-1", "sex": "male", "birth_date": "1990-05-17",
         "height_cm": 182, "weight_kg": 78},
        {"name": "Svoboda Eva", "folder": "Svoboda_Eva-1", "sex": "female", "birth_date": null,
         "height_cm": null, "weight_kg": null}]})"));

    // One row with only name and sex and no header imports with exit code 0.
    test::WriteBytes(csv, "Dvorak Ota;m;;;\n");
    EXPECT_EQ(RunCli({"register", "import", csv, "--root", cliRoot}).code, 0);
    // A missing file exits with 1 and is named in quotes, together with the system's reason.
    const auto missing = RunCli({"register", "import", dir.File("none.csv"), "--root", cliRoot});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err,
              "kelvo-davod-cli register: \"" + dir.File("none.csv") +
                  "\" was not imported: the file cannot be read (No such file or directory).\n");
}

TEST(RegisterCommand, UsesTheInstalledProgramsRegisterWithoutRoot) {
    TempDir home;
    // HOME is saved and pointed at a temporary folder, because without --root the command uses the
    // register under the home folder.
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> saved =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    ::setenv("HOME", home.path().c_str(), 1);
    // Comma-separated fields are accepted here as well as semicolons.
    test::WriteBytes(home.File("one.csv"), "Novak Jan,m,,,\n");

    const auto result = RunCli({"register", "import", home.File("one.csv")});

    // HOME is restored before any expectation runs, so the environment is back as it was before
    // the checks.
    if (saved) {
        ::setenv("HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    EXPECT_EQ(result.code, 0) << result.err;
    // The subject lands in the DATA folder under the temporary home.
    EXPECT_EQ(SubjectsIn((home.path() / "Kelvo_Davod" / "DATA").string()).size(), 1u);
}

}  // namespace
}  // namespace kd::cli
