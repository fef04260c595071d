/*
 * Fills a register model in a temporary folder with five subjects and checks FindSubjects against
 * their descriptions. Matching ignores case and accents, and every typed word must match, in any
 * order; the birth year in brackets counts as a word. Matches at a word start come before matches
 * inside a word, each group in the register's order. Results stop at the limit, and blank input
 * finds nothing.
 */
#include "register/subject_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/subject_register_model.h"
#include "subject_fixtures.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using FoundNames = std::vector<std::string>;

class SubjectSearch : public ::testing::Test {
  protected:
    // The model is loaded from DATA in the fresh temporary folder before the subjects are created.
    // Setup aborts if any Create is refused.
    void SetUp() override {
        model.Load(dir.File("DATA"));
        for (const SubjectRecord& subject :
             {test::Subject("Žofia Ș", 0, "2004-03-01"),
              test::Subject("Novák Eva", 0, "2003-07-12"), test::Subject("Nováková Zofie", 0),
              test::Subject("Krizofová Anna", 0, "2004-01-01"),
              test::Subject("Ábel Peter", 1, "1999-12-31")}) {
            ASSERT_TRUE(model.Create(subject).ok()) << subject.name;
        }
    }

    FoundNames Found(std::string_view typed, size_t limit = 10) const {
        FoundNames names;
        for (const SubjectEntry* subject : FindSubjects(model, typed, limit)) {
            // Compares descriptions: the name, plus the birth year in brackets when the date is
            // known.
            names.push_back(subject->description);
        }
        return names;
    }

    test::TempDir dir;
    SubjectRegisterModel model;
};

TEST_F(SubjectSearch, FindsNamesWithoutRegardToCaseOrAccentsWordStartsFirst) {
    const std::vector<std::pair<std::string, FoundNames>> cases{
        // A word's start before the middle of one; each group in the register's order.
        {"zof", {"Nováková Zofie", "Žofia Ș (2004)", "Krizofová Anna (2004)"}},
        {"ZOFIA", {"Žofia Ș (2004)"}},
        {"novák", {"Novák Eva (2003)", "Nováková Zofie"}},
        {"nov 2003", {"Novák Eva (2003)"}},  // every word, in any order
        {"eva nov", {"Novák Eva (2003)"}},
        {"abel", {"Ábel Peter (1999)"}},
        {"  ș  ", {"Žofia Ș (2004)"}},
        {"ova", {"Krizofová Anna (2004)", "Novák Eva (2003)", "Nováková Zofie"}},
        {"xyz", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [typed, names] : cases) {
        EXPECT_EQ(Found(typed), names) << '"' << typed << '"';
    }
}

TEST_F(SubjectSearch, GivesAtMostTheLimit) {
    // For "a", only two subjects match at a word start, so a limit of 2 returns exactly that first
    // group. A limit of 0 returns nothing.
    EXPECT_EQ(Found("a", 2), (FoundNames{"Krizofová Anna (2004)", "Ábel Peter (1999)"}));
    EXPECT_EQ(Found("a", 0), FoundNames{});
}

}  // namespace
}  // namespace kd
