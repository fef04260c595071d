/*
 * Checks how a subject's name becomes a folder stem. Letters of any script survive, and each run
 * of other characters collapses to one underscore, with none kept at either end. An empty result
 * becomes "subject". The stem is capped in bytes without cutting a multi-byte character, and a
 * numbered candidate adds "-N".
 */
#include "register/subject_folder_name.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(SubjectFolderStem, KeepsLettersOfAnyScriptAndNothingUnsafe) {
    const struct {
        std::string name;
        std::string stem;
    } cases[] = {
        {"Novak Jan", "Novak_Jan"},
        {"  O'Brien-Smith,  Mary ", "O_Brien_Smith_Mary"},
        {"Παπαδόπουλος", "Παπαδόπουλος"},
        {"山田 太郎", "山田_太郎"},
        {"Runner 🏃", "Runner_🏃"},
        {"../..", "subject"},
        {"..\\evil/../x", "evil_x"},
        {"a\x01\x7F\xC2\x85"
         "b",
         "a_b"},  // controls, C1 included
        {"a\xE2\x80\xAE"
         "b",
         "a_b"},  // right-to-left override
        {"bad\xFF\xFEutf", "bad_utf"},
        {"", "subject"},
        {"CON", "CON"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubjectFolderStem(c.name), c.stem) << c.name;
    }
}

TEST(SubjectFolderStem, StaysShortWithoutSplittingCharacters) {
    // 100 one-byte letters exceed kMaxFolderStemBytes, so only that many remain and the three-byte
    // character after them is dropped whole.
    const std::string stem = SubjectFolderStem(std::string(100, 'a') + "山");
    EXPECT_EQ(stem, std::string(kMaxFolderStemBytes, 'a'));
    std::string cjk;
    for (int i = 0; i < 40; ++i) {
        cjk += "山";
    }
    // 40 three-byte characters (120 bytes) are cut back to whole characters within the cap.
    EXPECT_EQ(SubjectFolderStem(cjk).size(), 60u);  // 20 characters of 3 bytes
}

TEST(SubjectFolderCandidate, AddsTheNumber) {
    EXPECT_EQ(SubjectFolderCandidate("Novak_Jan", 2), "Novak_Jan-2");
}

}  // namespace
}  // namespace kd
