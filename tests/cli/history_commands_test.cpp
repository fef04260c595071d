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
    EXPECT_EQ(result.out.back(), '\n');
    return json::parse(result.out);
}

TEST(HistoryCommand, PrintsEveryRunAndSkippedFileAsJson) {
    TempDir root;
    const auto folder = test::AddSubject(root.path(), "Novak Jan", "1990-05-17");
    WriteRun(folder / "reaction.gate", kMicrophoneWithReaction, LocalStart(2024, 5, 2, 9, 30),
             {160, 1158, 735, 648}, {5, 5, 5});
    WriteRun(folder / "photocell.gate", kPhotocellStart, LocalStart(2024, 5, 1, 8, 0, 5),
             {0, 1000, 1100}, {0, 10, 10});
    test::WriteSpecialShuttle(folder / "special.gate3", LocalStart(2024, 5, 3), {9000});
    test::WriteBytes((folder / "broken.gate").string(), std::string(300, 'x'));
    test::WritePlayers(folder / "team.gate2", LocalStart(2024, 5, 4));

    const auto result = RunCli({"history", folder.string(), "--json"});

    ASSERT_EQ(result.code, 0) << result.err;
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
    ASSERT_TRUE(printed["runs"][1]["profile"].is_object()) << result.out;
    EXPECT_GT(printed["runs"][1]["profile"]["MSS"].get<double>(), 0.0);
    EXPECT_GT(printed["runs"][1]["profile"]["TAU"].get<double>(), 0.0);
    printed["runs"][1]["profile"] = "fitted";
    EXPECT_EQ(printed, expected);

    const auto text = RunCli({"history", folder.string()});
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("Subject: Novak Jan (1990)\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("broken.gate"), std::string::npos);
    EXPECT_EQ(text.err, skipped);
}

TEST(RankingCommand, PrintsTheRowsAsJsonAndRefusesBadArguments) {
    TempDir root;
    const auto ann = test::AddSubject(root.path(), "Adams Ann");
    const auto bob = test::AddSubject(root.path(), "Brown Bob");
    const auto cid = test::AddSubject(root.path(), "Clark Cid");
    WriteRun(ann / "a.gate", kMicrophoneStart, LocalStart(2024, 5, 1), {1900, 2300}, {10, 20});
    WriteRun(bob / "b.gate", kStartBlockStart, LocalStart(2024, 5, 2), {2000, 2200}, {10, 20});
    WriteRun(cid / "c.gate", kPhotocellStart, LocalStart(2024, 5, 3), {0, 1800, 2300}, {0, 10, 20});

    const auto result = RunCli({"ranking", "--distance", "30", "--root", root.path().string(),
                                "--to=2024-05-02", "--json"});

    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(ParseOut(result), json::parse(R"({"distance_m": 30, "rows": [
        {"rank": 1, "subject": "Adams Ann", "time_s": 4.2, "start": "2024-05-01T12:00:00",
         "file": "a.gate", "start_mode": "microphone"},
        {"rank": 1, "subject": "Brown Bob", "time_s": 4.2, "start": "2024-05-02T12:00:00",
         "file": "b.gate", "start_mode": "start-block"}]})"));

    const auto text = RunCli({"ranking", "--distance", "30", "--root", root.path().string()});
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("   1     4.100  Clark Cid  2024-05-03T12:00:00  c.gate  photocell\n"),
              std::string::npos)
        << text.out;

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"ranking"},
          {"ranking", "--distance", "0"},
          {"ranking", "--distance", "30", "--from", "2024-02-30"},
          {"ranking", "--distance", "30", "FOLDER"}}) {
        EXPECT_EQ(RunCli(args).code, kExitUsage) << args.back();
    }
}

std::vector<SubjectEntry> SubjectsIn(const std::string& root) {
    SubjectRegisterModel model;
    model.Load(root);
    return model.subjects();
}

TEST(RegisterCommand, ImportsAsTheSubjectDialogDoes) {
    TempDir dir;
    const std::string csv = dir.File("subjects.csv");
    test::WriteBytes(csv,
                     "name;sex;birth date;height;weight\n"
                     "Novak Jan;m;1990-05-17;182;78\n"
                     "Svoboda Eva;f;;;\n"
                     "No Sex;;;;\n"
                     "Novak Jan;m;1990-05-17;182;78\n");
    const std::string cliRoot = dir.File("cli");
    const std::string windowRoot = dir.File("window");

    const auto result = RunCli({"register", "import", csv, "--root", cliRoot});
    SubjectRegisterModel window;
    window.Load(windowRoot);
    const CsvImportResult windowImport = window.ImportCsvFile(csv);

    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(result.out, "2 subjects imported.\n");
    // The window's messages, each at its place in the file.
    std::string windowErrors;
    for (const std::string& error : windowImport.errors) {
        windowErrors += "kelvo-davod-cli register: " + csv + ":" + error.substr(5) + "\n";
    }
    EXPECT_EQ(result.err, windowErrors);
    EXPECT_NE(result.err.find(csv + ":4: The sex is missing."), std::string::npos);
    const auto imported = SubjectsIn(cliRoot);
    const auto expected = SubjectsIn(windowRoot);
    ASSERT_EQ(imported.size(), 2u);
    ASSERT_EQ(imported.size(), expected.size());
    for (size_t i = 0; i < imported.size(); ++i) {
        EXPECT_EQ(imported[i].id, expected[i].id);
        EXPECT_EQ(imported[i].record, expected[i].record);
    }

    const auto list = RunCli({"register", "list", "--root", cliRoot, "--json"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(ParseOut(list), json::parse(R"({"subjects": [
        {"name": "Novak Jan", "folder": "Novak_Jan-1", "sex": "male", "birth_date": "1990-05-17",
         "height_cm": 182, "weight_kg": 78},
        {"name": "Svoboda Eva", "folder": "Svoboda_Eva-1", "sex": "female", "birth_date": null,
         "height_cm": null, "weight_kg": null}]})"));

    test::WriteBytes(csv, "Dvorak Ota;m;;;\n");
    EXPECT_EQ(RunCli({"register", "import", csv, "--root", cliRoot}).code, 0);
    const auto missing = RunCli({"register", "import", dir.File("none.csv"), "--root", cliRoot});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err,
              "kelvo-davod-cli register: \"" + dir.File("none.csv") +
                  "\" was not imported: the file cannot be read (No such file or directory).\n");
}

TEST(RegisterCommand, UsesTheInstalledProgramsRegisterWithoutRoot) {
    TempDir home;
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> saved =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    ::setenv("HOME", home.path().c_str(), 1);
    test::WriteBytes(home.File("one.csv"), "Novak Jan,m,,,\n");

    const auto result = RunCli({"register", "import", home.File("one.csv")});

    if (saved) {
        ::setenv("HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(SubjectsIn((home.path() / "Kelvo_Davod" / "DATA").string()).size(), 1u);
}

}  // namespace
}  // namespace kd::cli
