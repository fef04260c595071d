/*
 * Drives FolderSubjectRegister over a temporary DATA root. The tests check that subjects persist
 * as folders holding descriptor files, and how a data path, a description or a dialog choice
 * selects a subject. They also check how creation, edits and CSV imports are validated.
 * RegisterTest::Start builds a new register on the same root each time, so a second Start reloads
 * everything from disk as at a program restart; prompts are cleared first so each start's messages
 * are counted alone. ScriptedDialogs supplies the user's answers, and Add creates subjects through
 * the register's model, failing the test on any error.
 */
#include "register/folder_subject_register.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "register/subject_descriptor.h"
#include "subject_fixtures.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;

// Answers the register's dialogs from a script and records what they were shown.
class ScriptedDialogs : public RegisterDialogs {
  public:
    // Calls the scripted function when one is set; with none, the dialog acts as if it was
    // cancelled.
    std::optional<std::string> ChooseSubject(SubjectRegisterModel& model) override {
        return chooseSubject ? chooseSubject(model) : std::nullopt;
    }
    // Records each description offered, so tests can check what the dialog was given, then returns
    // the scripted answer.
    LoadSource ChooseLoadSource(const std::string& subjectDescription) override {
        loadDescriptions.push_back(subjectDescription);
        return loadAnswer;
    }

    std::function<std::optional<std::string>(SubjectRegisterModel&)> chooseSubject;
    // Cancelled unless a test sets another answer.
    LoadSource loadAnswer = LoadSource::kCancelled;
    std::vector<std::string> loadDescriptions;
};

class RegisterTest : public ::testing::Test {
  protected:
    std::string Root() const { return (temp.path() / "DATA").string(); }

    // A register freshly started on the root, as at each program start.
    FolderSubjectRegister& Start() {
        prompts.shown.clear();
        reg = std::make_unique<FolderSubjectRegister>(dialogs, prompts);
        // Open loads every descriptor under the root, and any file it skips is reported through
        // prompts, as the malformed-descriptor tests show.
        reg->Open(Root(), "ZIZIV");
        return *reg;
    }

    std::string Add(const SubjectRecord& subject) {
        const SubjectChange change = reg->model().Create(subject);
        EXPECT_TRUE(change.ok()) << change.error;
        // The returned id doubles as the subject's folder name under the root, as the path tests
        // rely on ("a-1", "ab-1").
        return change.id;
    }

    std::string Described() { return reg->DescribeSelection(); }

    test::TempDir temp;
    test::ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    std::unique_ptr<FolderSubjectRegister> reg;
};

TEST_F(RegisterTest, SubjectsOfAnyScriptSurviveARestart) {
    Start();
    const std::vector<SubjectRecord> subjects = {
        {"Novak Jan", 1, "1990-05-17", 182, 78, "sprinter", "", ""},
        test::Subject("Παπαδοπούλου Ελένη", 0, "", 168, 55),
        test::Subject("山田 太郎", 1, "2001-01-01", 175, 70),
        test::Subject("Runner 🏃", 0),
    };
    std::vector<std::string> folders;
    for (const SubjectRecord& subject : subjects) {
        // Keep each subject's folder so the reloaded register can be probed with paths inside it.
        folders.push_back(reg->model().FolderOf(Add(subject)));
    }

    // Second start: everything below must come from what the first register wrote to disk.
    Start();
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(reg->model().subjects().size(), subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
        // Any file path inside a subject's folder selects that subject.
        reg->SelectByDataFolder(folders[i] + "/run.gate");
        ASSERT_TRUE(reg->HasSelection()) << folders[i];
        EXPECT_EQ(*reg->SelectedSubject(), subjects[i]);
        EXPECT_EQ(Described(), SubjectDescription(subjects[i]));
        EXPECT_EQ(reg->SelectedFolder(), folders[i]);
    }
}

TEST_F(RegisterTest, PathsSelectOnlyBySubjectFolder) {
    Start();
    const std::string ab = Add(test::Subject("ab", 0));
    const std::string a = Add(test::Subject("a", 1));  // folder "a-1" is a string prefix of "ab-1"
    ASSERT_EQ(a, "a-1");
    ASSERT_EQ(ab, "ab-1");
    const std::string root = Root();
    const fs::path alias = temp.path() / "alias";
    // A symlink to the root lets the alias case check that paths are resolved to the real folder
    // before they are matched.
    fs::create_directory_symlink(Root(), alias);
    // Only a path inside a subject's own folder selects it, after "..", backslashes and symlinks
    // are resolved. A sibling whose name merely starts with the id (a-10), an unknown folder, the
    // root itself, a name that extends the root (DATAx), a folder outside the root and an empty
    // path all select nobody.
    const struct {
        std::string path;
        std::string selected;  // empty: none
    } cases[] = {
        {root + "/a-1/x.gate", "a-1"},
        {root + "/ab-1/x.gate", "ab-1"},
        {root + "/a-1", "a-1"},
        {root + "\\a-1", "a-1"},
        {root + "/ab-1/../a-1/sub/x.gate", "a-1"},
        {root + "/a-10/x.gate", ""},
        {root + "/a/x.gate", ""},
        {root, ""},
        {root + "x/a-1/x.gate", ""},
        {(temp.path() / "a-1" / "x.gate").string(), ""},
        {(alias / "a-1" / "x.gate").string(), "a-1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        reg->model().Select(ab);  // a path that finds nobody must not keep a subject
        reg->SelectByDataFolder(c.path);
        const SubjectEntry* selected = reg->model().selected();
        // Compare by id, using empty for no selection, so one expectation covers both outcomes.
        EXPECT_EQ(selected ? selected->id : "", c.selected) << c.path;
    }
}

TEST_F(RegisterTest, AMalformedDescriptorIsReportedAndSkipped) {
    Start();
    Add(test::Subject("Good Subject", 0));
    const fs::path bad = temp.path() / "DATA" / "broken";
    fs::create_directories(bad);
    const std::string badFile = (bad / kSubjectDescriptorName).string();
    // The descriptor lacks birthDate, so loading reports this file by its path and skips it while
    // still loading the good subject.
    const std::string badText = "Kelvo_Davod subject 1\nname=X\nsex=7\n";
    test::WriteBytes(badFile, badText);
    // A folder without a descriptor is not treated as a subject and adds no message, so exactly
    // one prompt is expected.
    fs::create_directories(temp.path() / "DATA" / "not-a-subject");

    Start();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0],
              "Skipped the subject file \"" + badFile + "\": \"birthDate\" is missing.");
    ASSERT_EQ(reg->model().subjects().size(), 1u);
    EXPECT_EQ(reg->model().subjects()[0].record.name, "Good Subject");
    // A skipped descriptor is left byte for byte as it was on disk.
    EXPECT_EQ(test::ReadBytes(badFile), badText);
}

TEST_F(RegisterTest, TheSubjectDialogSelectsOnlyAConfirmedSubject) {
    Start();
    const std::string first = Add(test::Subject("First", 0));
    // The id a dialog returns is selected only if the model knows it: nullopt and an unknown id
    // both leave nothing selected. Ids created or found inside the dialog count, including a
    // search that ignores case. The description appends the birth year in parentheses when a birth
    // date is set.
    const struct {
        std::function<std::optional<std::string>(SubjectRegisterModel&)> dialog;
        bool confirmed;
        std::string description;
    } cases[] = {
        {[](SubjectRegisterModel&) { return std::nullopt; }, false, ""},
        {[](SubjectRegisterModel&) { return std::string("no-such-folder"); }, false, ""},
        {[&](SubjectRegisterModel&) { return first; }, true, "First"},
        {[](SubjectRegisterModel& model) {
             return model.Create(test::Subject("New", 1, "1980-01-01")).id;
         },
         true, "New (1980)"},
        {[](SubjectRegisterModel& model) { return model.Search("NEW")[0].id; }, true, "New (1980)"},
    };
    for (const auto& c : cases) {
        // Clear first so a selection left by the previous case cannot make this one pass.
        reg->model().ClearSelection();
        dialogs.chooseSubject = c.dialog;
        EXPECT_EQ(reg->ChooseInDialog(), c.confirmed);
        EXPECT_EQ(reg->HasSelection(), c.confirmed);
        EXPECT_EQ(Described(), c.description);
    }
}

TEST_F(RegisterTest, TheLoadDialogOffersTheSubjectFolderOnlyWithASubject) {
    Start();
    const std::string id = Add(test::Subject("Novak Jan", 1, "1990-05-17"));
    // With a subject selected, the answer is passed through unchanged. Without one, kSubjectFolder
    // falls back to kDataFolder, and the dialog receives an empty description instead of the
    // subject's.
    const struct {
        bool selected;
        LoadSource answer;
        LoadSource result;
    } cases[] = {
        {true, LoadSource::kCancelled, LoadSource::kCancelled},
        {true, LoadSource::kSubjectFolder, LoadSource::kSubjectFolder},
        {true, LoadSource::kDataFolder, LoadSource::kDataFolder},
        {false, LoadSource::kCancelled, LoadSource::kCancelled},
        {false, LoadSource::kSubjectFolder, LoadSource::kDataFolder},
    };
    for (const auto& c : cases) {
        // The void cast gives both branches of the conditional the same type, since ClearSelection
        // returns nothing.
        c.selected ? (void)reg->model().Select(id) : reg->model().ClearSelection();
        dialogs.loadAnswer = c.answer;
        EXPECT_EQ(reg->AskLoadSource(), c.result) << static_cast<int>(c.answer);
        EXPECT_EQ(dialogs.loadDescriptions.back(), c.selected ? "Novak Jan (1990)" : "");
    }
}

TEST_F(RegisterTest, ADescriptionFromAFileSelectsItsOnlySubject) {
    Start();
    Add(test::Subject("Novak Jan", 1, "1990-05-17"));
    // Selection by description needs the exact full text, name plus birth year: another letter
    // case, the bare name or another name select nothing.
    for (const std::string name : {"novak jan (1990)", "Novak Jan", "Someone Else"}) {
        reg->SelectByDescription(name);
        EXPECT_FALSE(reg->HasSelection()) << name;
    }
    reg->SelectByDescription("Novak Jan (1990)");
    EXPECT_TRUE(reg->HasSelection());
}

TEST_F(RegisterTest, EditsAreCheckedAndKeepTheFolder) {
    Start();
    const std::string id = Add(test::Subject("Novak Jan", 1));
    Add(test::Subject("Other", 0));
    // The duplicate check ignores letter case and the trailing space, and the error names the
    // stored subject as written.
    const SubjectChange duplicate = reg->model().Create(test::Subject("NOVAK JAN ", 0));
    EXPECT_EQ(duplicate.error, "A subject \"Novak Jan\" is already in the register.");
    // Renaming onto another subject's name is refused just like creating it.
    EXPECT_EQ(reg->model().Update(id, test::Subject("Other", 1)).error,
              "A subject \"Other\" is already in the register.");
    EXPECT_EQ(reg->model().Update(id, test::Subject("Novak Jan", 1, "", 301)).error,
              "The height must be 0 (unknown) or between 50 and 250 cm.");
    EXPECT_EQ(reg->model().Update(id, test::Subject("Novak Jan", 1, "9999-12-31")).error,
              "The birth date must not be in the future.");
    ASSERT_TRUE(reg->model().Update(id, test::Subject("Novák Jan", 1, "1990-05-17", 183)).ok());

    // After a restart, the same FolderOf(id) path still finds the subject with its new height and
    // accented name, so a valid update keeps the folder.
    Start();
    reg->SelectByDataFolder(reg->model().FolderOf(id));
    ASSERT_TRUE(reg->HasSelection());
    EXPECT_EQ(reg->SelectedSubject()->height, 183);
    EXPECT_EQ(Described(), "Novák Jan (1990)");
}

TEST_F(RegisterTest, ASecondSubjectOfOneNameIsAskedAboutAndTheSameOneRefused) {
    Start();
    Add(test::Subject("Novák Jan", 1, "1990-05-17"));
    Add(test::Subject("Novak Jan", 1));
    // The namesake question matches names ignoring case and surrounding spaces but not accents. "
    // NOVAK JAN " lists only Novak Jan, and "novák jan" lists only Novák Jan (1990). The question
    // quotes the trimmed typed name. When name and birth year give an existing description, Create
    // refuses instead of asking.
    const struct {
        SubjectRecord typed;
        const char* question;  // empty: none
    } cases[] = {
        {test::Subject("Someone Else", 0), ""},
        {test::Subject(" NOVAK JAN ", 1, "2001-02-03"),
         "A subject named \"NOVAK JAN\" is already in the register: Novak Jan. Make another one?"},
        {test::Subject("novák jan", 1, "2001-02-03"),
         "A subject named \"novák jan\" is already in the register: Novák Jan (1990). Make "
         "another one?"},
        // The very description: Create refuses it, so nothing is asked.
        {test::Subject("novák jan", 0, "1990-01-01"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.name);
        EXPECT_EQ(reg->model().NamesakeQuestion(c.typed), c.question);
    }
    EXPECT_EQ(reg->model().Create(test::Subject("novák jan", 0, "1990-01-01")).error,
              "A subject \"Novák Jan (1990)\" is already in the register.");
    // The same name with another birth year gives a new description, so it is accepted.
    EXPECT_TRUE(reg->model().Create(test::Subject("Novák Jan", 1, "2001-02-03")).ok());
}

TEST_F(RegisterTest, TheDataFolderIsTheSubjectsAndComesBackWhenDeleted) {
    Start();
    // With nothing selected there is no run folder, so the result is empty.
    EXPECT_EQ(reg->RunFolder(1000), "");

    const std::string id = Add(test::Subject("Novak Jan", 1));
    reg->model().Select(id);
    // Even after its folder is deleted, RunFolder still returns the selected subject's folder. The
    // next Start finds the subject again, so the folder and descriptor must have been written
    // back.
    fs::remove_all(reg->model().FolderOf(id));
    EXPECT_EQ(reg->RunFolder(1000), reg->model().FolderOf(id));

    Start();
    EXPECT_NE(reg->model().Find(id), nullptr);
}

TEST_F(RegisterTest, CsvImportKeepsTheRowsAroundABadOne) {
    Start();
    Add(test::Subject("Existing", 0));
    const CsvImportResult result = reg->model().ImportCsv(
        "name,sex,birth date,height,weight\n"
        "Ann,f,1991-01-01,170,60\n"
        "Bob,9,,,\n"
        "Existing,0\n"
        "山田 太郎,m,,175,70\n"
        "Unborn,m,9999-12-31,,\n");
    // Only Ann and the non-Latin row are imported; each bad row is reported and the rows around it
    // are kept.
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 "Line 3: \"9\" is not a sex (0, 1, f, m, female or male).",
                                 "Line 4: A subject \"Existing\" is already in the register.",
                                 "Line 6: The birth date must not be in the future.",
                             }));
    // After a restart, the imported rows are on disk alongside Existing, giving three subjects.
    Start();
    EXPECT_EQ(reg->model().subjects().size(), 3u);
    EXPECT_EQ(reg->model().Search("太郎").size(), 1u);
}

TEST_F(RegisterTest, CsvFilesAreReadOrReported) {
    Start();
    const std::string file = temp.File("subjects.csv");
    // The lone byte that is not valid UTF-8 makes the import fall back to another encoding.
    // Searching for "müller" then shows it was read as ü, with semicolons as separators.
    test::WriteBytes(file, "M\xFCller;0;1985-03-04;165;58\n");
    const CsvImportResult result = reg->model().ImportCsvFile(file);
    EXPECT_EQ(result.imported, 1);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(reg->model().Search("müller")[0].description, "Müller (1985)");

    const std::string missing = temp.File("missing.csv");
    // An unreadable file gives a single error quoting its path and imports nothing.
    EXPECT_EQ(reg->model().ImportCsvFile(missing).errors,
              (std::vector<std::string>{"\"" + missing +
                                        "\" was not imported: the file cannot be read."}));
}

TEST_F(RegisterTest, ManySkippedDescriptorsMakeOneShortMessage) {
    // Twelve folders with junk descriptors, two more than the report lists.
    for (int i = 0; i < 12; ++i) {
        const fs::path folder = temp.path() / "DATA" / ("bad" + std::to_string(i));
        fs::create_directories(folder);
        test::WriteBytes((folder / kSubjectDescriptorName).string(), "junk");
    }
    Start();
    ASSERT_EQ(prompts.shown.size(), 1u);
    // All skips are combined into one prompt with ten line breaks, ending with a line that counts
    // the 2 left over. No subject is loaded.
    EXPECT_EQ(std::count(prompts.shown[0].begin(), prompts.shown[0].end(), '\n'), 10);
    EXPECT_TRUE(prompts.shown[0].ends_with("\n... and 2 more subject files were skipped."));
    EXPECT_TRUE(reg->model().subjects().empty());
}

TEST_F(RegisterTest, SearchIgnoresCaseInOtherScripts) {
    Start();
    Add(test::Subject("Ελένη Παπαδοπούλου", 0));
    Add(test::Subject("Иван Петров", 1));
    Add(test::Subject("Émile Zola", 1));
    for (const auto& [query, found] : std::vector<std::pair<std::string, std::string>>{
             {"ΕΛΈΝΗ", "Ελένη Παπαδοπούλου"}, {"петров", "Иван Петров"}, {"éMILE", "Émile Zola"}}) {
        const std::vector<SubjectEntry> hits = reg->model().Search(query);
        ASSERT_EQ(hits.size(), 1u) << query;
        EXPECT_EQ(hits[0].record.name, found);
    }
    // An empty query lists every subject.
    EXPECT_EQ(reg->model().Search("").size(), 3u);
}

}  // namespace
}  // namespace kd
