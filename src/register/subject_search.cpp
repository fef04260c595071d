/*
 * Ranks subjects for the athlete bar's search. The typed text and each description are turned into
 * search keys, and the typed key is split into words at Unicode white space. Each word is looked
 * for in a description's key, and a subject ranks by its weakest word, so a single missing word
 * drops it. Word-start hits come ahead of mid-word ones, each group in model.subjects() order, and
 * the joined list is cut to the limit.
 */
#include "register/subject_search.h"

#include <unicode/uchar.h>

#include <string>

#include "register/case_fold.h"

namespace kd {

namespace {

bool IsWordCharacter(char32_t c) {
    return u_isalnum(static_cast<UChar32>(c)) != 0;
}

// Runs of white space yield no empty words, so "  nov   2004 " gives two words and blank input
// gives none.
std::vector<std::u32string> Words(const std::u32string& key) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t c : key) {
        if (u_isUWhiteSpace(static_cast<UChar32>(c))) {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

enum class Match { kNone, kWithin, kWordStart };

// Walks every occurrence, not only the first: for word "an" in key "jana anna" the hit at 1
// follows 'j' and counts as kWithin, and the hit at 5 follows a space and returns kWordStart.
Match MatchOf(const std::u32string& word, const std::u32string& key) {
    Match best = Match::kNone;
    for (size_t at = key.find(word); at != std::u32string::npos; at = key.find(word, at + 1)) {
        if (at == 0 || !IsWordCharacter(key[at - 1])) {
            return Match::kWordStart;
        }
        best = Match::kWithin;
    }
    return best;
}

}  // namespace

std::vector<const SubjectEntry*> FindSubjects(const SubjectRegisterModel& model,
                                              std::string_view typed, size_t limit) {
    const std::vector<std::u32string> words = Words(SearchKeyUtf8(typed));
    if (words.empty()) {
        return {};
    }
    std::vector<const SubjectEntry*> atWordStarts;
    std::vector<const SubjectEntry*> within;
    for (const SubjectEntry& subject : model.subjects()) {
        const std::u32string key = SearchKeyUtf8(subject.description);
        // Starts at the best rank and is lowered by each word; the enum's declaration order makes
        // kNone < kWithin < kWordStart, so the minimum is the weakest match.
        Match worst = Match::kWordStart;
        for (const std::u32string& word : words) {
            const Match match = MatchOf(word, key);
            if (match < worst) {
                worst = match;
            }
        }
        if (worst == Match::kWordStart) {
            atWordStarts.push_back(&subject);
        } else if (worst == Match::kWithin) {
            within.push_back(&subject);
        }
    }
    atWordStarts.insert(atWordStarts.end(), within.begin(), within.end());
    if (atWordStarts.size() > limit) {
        atWordStarts.resize(limit);
    }
    return atWordStarts;
}

}  // namespace kd
