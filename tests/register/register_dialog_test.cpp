/*
 * Exercises RegisterDialog and QtRegisterDialogs through ScriptedUi, which answers nested dialogs,
 * yes/no prompts and file choosers in order and records the titles and messages shown. The fixture
 * loads the model from a DATA folder in a temporary directory before any dialog is built. Each
 * dialog works on that model and on the ports taken from ui. Tests read back the QTreeWidget rows
 * and the model to see what was created, filtered, sorted or imported.
 */
#include "register/widgets/register_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "register/subject_register_model.h"
#include "support/qt_printing.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::DialogStep;
using test::ScriptedUi;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// Record with only a name; every other field keeps its default.
SubjectRecord Named(const std::string& name) {
    SubjectRecord record;
    record.name = name;
    return record;
}

// Gathers one column's text for each top-level row in display order, so sorting and filtering show
// up directly in the result.
Lines ListedTexts(const QTreeWidget* list, int column = 0) {
    Lines texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        texts.push_back(list->topLevelItem(row)->text(column).toStdString());
    }
    return texts;
}

class RegisterDialogTest : public testing::Test {
  protected:
    // Load first so the model has a root to write subjects into before any dialog touches it.
    RegisterDialogTest() { model.Load(dataRoot); }

    TempDir dir;
    std::string dataRoot = dir.File("DATA");
    SubjectRegisterModel model;
    ScriptedUi ui;
    UiPorts ports = ui.Ports();
};

TEST_F(RegisterDialogTest, CreatesASubjectThroughItsDialogAndSelectsIt) {
    RegisterDialog dialog(model, ports);
    // Values are keyed by field name. The padded name checks that leading and trailing spaces are
    // trimmed before the subject is stored.
    ui.dialogs.steps = {DialogStep::Ok({{"subjectName", "  Doe Jane "},
                                        {"birthDate", "1990-04-01"},
                                        {"height", 168},
                                        {"comment1", "club"}})};
    dialog.CreateSubject();

    EXPECT_EQ(ui.dialogs.titles, Lines{"Subject"});
    EXPECT_EQ(ListedTexts(dialog.SubjectList()), Lines{"Doe Jane (1990)"});
    // ChosenId names the subject just created, so the dialog both created and selected it.
    const SubjectEntry* created = model.Find(dialog.ChosenId());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->record.name, "Doe Jane");
    EXPECT_EQ(created->record.height, 168);
    EXPECT_EQ(created->record.comment1, "club");
    EXPECT_TRUE(ui.prompts.shown.empty());
}

TEST_F(RegisterDialogTest, RefusedSubjectKeepsItsDialogOpenUntilCancelled) {
    RegisterDialog dialog(model, ports);
    // 1990-02-30 fails the date check and -5 fails the height range. Each refused Ok shows one
    // message and the subject dialog comes back, until Cancel ends it with nothing created.
    ui.dialogs.steps = {DialogStep::Ok({{"subjectName", "Doe Jane"}, {"birthDate", "1990-02-30"}}),
                        DialogStep::Ok({{"birthDate", "1990-02-28"}, {"height", "-5"}}),
                        DialogStep::Cancel()};
    dialog.CreateSubject();

    EXPECT_EQ(ui.prompts.shown,
              (Lines{"The birth date must be a date written yyyy-mm-dd.",
                     "The height must be 0 (unknown) or between 50 and 250 cm."}));
    EXPECT_TRUE(model.subjects().empty());
    EXPECT_EQ(dialog.SubjectList()->topLevelItemCount(), 0);
}

TEST_F(RegisterDialogTest, SearchFiltersTheListIgnoringCase) {
    for (const char* name : {"Doe Jane", "Smith John", "Smithson Ann"}) {
        ASSERT_TRUE(model.Create(Named(name)).ok());
    }
    RegisterDialog dialog(model, ports);
    EXPECT_EQ(dialog.SubjectList()->topLevelItemCount(), 3);

    // Changing the text filters the list at once, matching without regard to case.
    dialog.SearchEdit()->setText("SMITH");
    EXPECT_EQ(ListedTexts(dialog.SubjectList()), (Lines{"Smith John", "Smithson Ann"}));
    dialog.SearchEdit()->setText("nobody");
    EXPECT_EQ(dialog.SubjectList()->topLevelItemCount(), 0);
}

TEST_F(RegisterDialogTest, ChoosingGivesTheSubjectsIdAndCancelGivesNothing) {
    const std::string doe = model.Create(Named("Doe Jane")).id;
    model.Create(Named("Smith John"));
    QWidget* parent = nullptr;
    QtRegisterDialogs dialogs(parent, ports);

    // The first Ok finds no match, so a message is shown and the list dialog opens again. The
    // second, filtered to "doe", returns that subject's id.
    ui.dialogs.steps = {DialogStep::Ok({{"search", "nobody"}}),
                        DialogStep::Ok({{"search", "doe"}})};
    EXPECT_EQ(dialogs.ChooseSubject(model), std::optional<std::string>(doe));
    EXPECT_EQ(ui.prompts.shown, Lines{"No subject was selected."});

    ui.dialogs.steps = {DialogStep::Cancel()};
    EXPECT_EQ(dialogs.ChooseSubject(model), std::nullopt);
}

TEST_F(RegisterDialogTest, ChoosingASubjectCreatedFromTheList) {
    QWidget* parent = nullptr;
    QtRegisterDialogs dialogs(parent, ports);
    // The Act step calls CreateSubject from inside the open list dialog, so the next step answers
    // the nested "Subject" dialog. The subject created there becomes the choice returned.
    ui.dialogs.steps = {
        DialogStep::Act([](QDialog& list) { static_cast<RegisterDialog&>(list).CreateSubject(); }),
        DialogStep::Ok({{"subjectName", "Doe Jane"}}),
    };
    const std::optional<std::string> chosen = dialogs.ChooseSubject(model);

    EXPECT_EQ(ui.dialogs.titles, (Lines{"Subjects", "Subject"}));
    ASSERT_TRUE(chosen.has_value());
    ASSERT_NE(model.Find(*chosen), nullptr);
    EXPECT_EQ(model.Find(*chosen)->record.name, "Doe Jane");
}

TEST_F(RegisterDialogTest, ColumnsShowTheFieldsAndSortByAnyOfThem) {
    for (const SubjectRecord& record :
         {SubjectRecord{"Bob", 1, "1985-03-01", 180, 0, "", "", ""},
          SubjectRecord{"ann", 0, "", 172, 60, "", "", ""},
          SubjectRecord{"Cid", 1, "2001-11-30", 0, 105, "", "", ""}}) {
        ASSERT_TRUE(model.Create(record).ok());
    }
    RegisterDialog dialog(model, ports);
    QTreeWidget* list = dialog.SubjectList();
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(3), "Height (cm)");
    // The default order is by name ignoring case (ann before Bob). Sex is shown as a word, and a
    // missing birth date stays blank.
    EXPECT_EQ(ListedTexts(list), (Lines{"ann", "Bob (1985)", "Cid (2001)"}));
    EXPECT_EQ(ListedTexts(list, 1), (Lines{"female", "male", "male"}));
    EXPECT_EQ(ListedTexts(list, 2), (Lines{"", "1985-03-01", "2001-11-30"}));

    // Empty dates sort last when descending, and height and weight sort as numbers. With weight
    // descending, 105 comes above 60, which text order would reverse.
    const struct {
        int column;
        Qt::SortOrder order;
        Lines names;
    } cases[] = {
        {2, Qt::DescendingOrder, {"Cid (2001)", "Bob (1985)", "ann"}},
        {3, Qt::AscendingOrder, {"Cid (2001)", "ann", "Bob (1985)"}},
        {4, Qt::DescendingOrder, {"Cid (2001)", "ann", "Bob (1985)"}},
        {1, Qt::AscendingOrder, {"ann", "Bob (1985)", "Cid (2001)"}},
        {0, Qt::DescendingOrder, {"Cid (2001)", "Bob (1985)", "ann"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        list->sortByColumn(c.column, c.order);
        EXPECT_EQ(ListedTexts(list), c.names);
    }
    // A search keeps the order chosen.
    dialog.SearchEdit()->setText("b");
    // The search keeps only Bob and leaves the chosen order in force.
    EXPECT_EQ(ListedTexts(list), (Lines{"Bob (1985)"}));
}

TEST_F(RegisterDialogTest, ASecondSubjectOfOneNameIsMadeOnlyAfterAsking) {
    ASSERT_TRUE(model.Create(SubjectRecord{"Doe Jane", 0, "1990-04-01", 0, 0, "", "", ""}).ok());
    RegisterDialog dialog(model, ports);
    // Answers for the two namesake questions in order: the first is declined, the second accepted.
    ui.prompts.answers = {false, true};
    // After the decline the dialog reopens. The 1899 date is refused by the range check before the
    // question can be asked again, so validation comes first. 2005 is then asked about and
    // accepted.
    ui.dialogs.steps = {DialogStep::Ok({{"subjectName", "Doe Jane"}, {"birthDate", "2004-01-01"}}),
                        DialogStep::Ok({{"birthDate", "1899-01-01"}}),
                        DialogStep::Ok({{"birthDate", "2005-01-01"}})};
    dialog.CreateSubject();

    const std::string question =
        "A subject named \"Doe Jane\" is already in the register: Doe Jane (1990). Make another "
        "one?";
    EXPECT_EQ(ui.prompts.shown,
              (Lines{question, "The birth date must not be before 1900-01-01.", question}));
    EXPECT_EQ(ListedTexts(dialog.SubjectList()), (Lines{"Doe Jane (1990)", "Doe Jane (2005)"}));
}

TEST_F(RegisterDialogTest, CsvImportReportsEachBadRowByItsLine) {
    const std::string csv = dir.File("subjects.csv");
    WriteBytes(csv,
               "name;sex;birth date;height;weight\n"
               "Ann;f;1991-01-01;170;60\n"
               "Bob;x;1990-01-01;180;80\n"
               "Cid;m;;;\n");
    // Answer for the file chooser that ImportCsv opens.
    ui.fileDialogs.answers = {csv};
    RegisterDialog dialog(model, ports);
    dialog.ImportCsv();

    ASSERT_EQ(ui.fileDialogs.asked.size(), 1u);
    // The chooser starts in the model's data root.
    EXPECT_EQ(ui.fileDialogs.asked[0].request.initialFolder, dataRoot);
    EXPECT_EQ(ui.prompts.shown, Lines{"2 subjects imported.\n"
                                      "Line 3: \"x\" is not a sex (0, 1, f, m, female or male)."});
    EXPECT_EQ(ListedTexts(dialog.SubjectList()), (Lines{"Ann (1991)", "Cid"}));
}

TEST_F(RegisterDialogTest, CancelledImportChangesNothing) {
    RegisterDialog dialog(model, ports);
    // No file answer is scripted, so the chooser returns nothing and the import stops before
    // reading or reporting anything.
    dialog.ImportCsv();
    EXPECT_TRUE(ui.prompts.shown.empty());
    EXPECT_TRUE(model.subjects().empty());
}

TEST_F(RegisterDialogTest, NonLatinNameSurvivesARestart) {
    {
        RegisterDialog dialog(model, ports);
        ui.dialogs.steps = {DialogStep::Ok({{"subjectName", "Ιωάννα Łukasiewicz-Жукова"}})};
        dialog.CreateSubject();
    }
    SubjectRegisterModel restarted;
    // A fresh model reads the same folder; Load returns no problems.
    EXPECT_TRUE(restarted.Load(dataRoot).empty());
    RegisterDialog dialog(restarted, ports);
    EXPECT_EQ(ListedTexts(dialog.SubjectList()), Lines{"Ιωάννα Łukasiewicz-Жукова"});
    // An upper-case accented Greek query still finds the stored mixed-script name.
    dialog.SearchEdit()->setText("ΙΩΆΝΝΑ");
    EXPECT_EQ(dialog.SubjectList()->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace kd
