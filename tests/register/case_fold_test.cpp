#include "register/case_fold.h"

#include <gtest/gtest.h>

#include "register/subject_register_model.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

TEST(CaseFold, NamesThatDifferOnlyInCaseFoldAlike) {
    const std::vector<std::pair<std::string, std::string>> alike{
        {"Žofia Ș", "žofia ș"},  // Latin Extended-B: comma below
        {"STRASSE", "straße"},   // one letter folds to two
        {"ΣΊΣΥΦΟΣ", "σίσυφος"},  // final sigma
        {"ǄEMAL", "ǆemal"},      // title-case digraphs
        {"ԱՐԱՄ", "արամ"},        // Armenian
        {"Ⴀ", "ⴀ"},              // Georgian
    };
    for (const auto& [upper, lower] : alike) {
        EXPECT_EQ(FoldedUtf8(upper), FoldedUtf8(lower)) << upper << " / " << lower;
    }
    EXPECT_NE(FoldedUtf8("Žofia"), FoldedUtf8("Zofia"));
    EXPECT_EQ(FoldedUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
}

TEST(CaseFold, SearchKeysIgnoreAccentsAsWellAsCase) {
    const std::vector<std::pair<std::string, std::u32string>> keys{
        {"Žofia", U"zofia"},
        {"ŠTĚPÁNKA Ďurčová", U"stepanka durcova"},
        {"Ærø", U"ærø"},        // no base letter with a mark: kept
        {"Łukasz", U"łukasz"},  // likewise
        {"STRASSE straße", U"strasse strasse"},
        {"Ǆemal", U"\u01C6emal"},     // a digraph stays one letter
        {"Ἀθηνᾶ", U"αθηνα"},          // Greek breathing and accents
        {"Zofia\xCC\x8C", U"zofia"},  // a combining caron typed apart
    };
    for (const auto& [text, key] : keys) {
        EXPECT_EQ(SearchKeyUtf8(text), key) << text;
    }
}

// The register refuses a second subject whose name differs only in case,
// whatever the script, and lists subjects in the folded order.
TEST(CaseFold, TheRegisterAndItsImportFoldAlike) {
    test::TempDir dir;
    SubjectRegisterModel model;
    model.Load(dir.File("DATA"));
    const CsvImportResult result = model.ImportCsv(
        "Žofia Ș,f,,,\n"
        "žofia ș,f,,,\n"
        "ábel,m,,,\n");
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(
        result.errors,
        (std::vector<std::string>{"Line 2: A subject \"Žofia Ș\" is already in the register."}));
    ASSERT_EQ(model.subjects().size(), 2u);
    EXPECT_EQ(model.subjects()[0].record.name, "ábel");
}

}  // namespace
}  // namespace kd
