/*
 * Turns a testing day's state into tab-separated session text, and reads such text back or refuses
 * it with a message naming the line at fault. EncodeSession writes the records in the very order
 * the Parser's stages demand: the magic line, the version, the header keys, the athletes, the
 * queue, an optional last, then the runs. Parsing walks the text line by line through
 * Parser::Read, which picks one reader per stage and fills a single SessionState as it goes.
 * Complete then checks what only the whole file shows, such as queue turns against kept runs, and
 * ReadSessionFile bounds a file's size before handing its text to the parser.
 */
#include "session/session_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

namespace kd {

namespace fs = std::filesystem;

namespace {

// The first line must equal this text exactly. The second must be 'version' followed by kVersion,
// or the file is refused.
constexpr std::string_view kMagic = "kelvo-davod testing day";
constexpr int kVersion = 1;
// A whole club's day with every trial repeated is far smaller; a bigger file
// is not a session file.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
// A gate's elapsed distance; the setup allows 6 x 100 m.
constexpr double kMaxGateDistance = 10000.0;
// The queue's key and a turn for every trial of every athlete.
constexpr size_t kMaxFields = 1 + kMaxSessionAthletes * kMaxSessionTrials;
// The order matters: an index into this array picks the reader in ReadHeader and the flag in
// seen_, and CheckHeader names the first missing key in this order.
constexpr std::array<std::string_view, 5> kHeaderKeys = {"test", "trials", "order", "arm-next",
                                                         "ended"};

// The inverse of Unescaped: each backslash, tab, line feed and carriage return becomes a backslash
// and a letter, so a text field never holds a tab or line break that would split its record. For
// example, a folder a<tab>b is written as a, backslash, t, b.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Refuses a backslash at the end of the field and a backslash followed by any letter Escaped does
// not write, such as x. Only what Escaped can produce reads back.
std::optional<std::string> Unescaped(std::string_view field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            return std::nullopt;
        }
        switch (field[i]) {
            case '\\':
                text += '\\';
                break;
            case 't':
                text += '\t';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return text;
}

// Shortest text that reads back to the same value, whatever the locale.
template <typename Number>
std::string NumberText(Number value) {
    // Enough room for the shortest form of any int or floating value. to_chars writes no
    // terminating zero, so the string ends at written.ptr.
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

template <typename Number>
std::optional<Number> NumberOf(std::string_view field) {
    // The whole field must be a number: '12x' stops before the x and is refused, and so is an
    // empty field. from_chars takes no leading space or plus sign.
    Number value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    // For floating types from_chars reads 'inf' and 'nan'. Those are refused, so no distance or
    // length read here is infinite or not a number.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// Valid for a container of count items, 0 to count - 1; with a count of 0 every field is refused.
std::optional<int> IndexOf(std::string_view field, size_t count) {
    const std::optional<int> index = NumberOf<int>(field);
    if (!index || *index < 0 || static_cast<size_t>(*index) >= count) {
        return std::nullopt;
    }
    return index;
}

// A record: its key, then tab-separated fields.
class Line {
  public:
    // Done moves the text out, so each Line yields its record once.
    explicit Line(std::string_view key) : text_(key) {}
    void Add(std::string_view field) {
        text_ += '\t';
        text_ += field;
    }
    std::string Done() { return std::move(text_) + '\n'; }

  private:
    std::string text_;
};

// Writes the four setup keys in kHeaderKeys order. 'ended' belongs to the state, not the setup,
// and EncodeSession adds it after these.
std::string SetupLines(const SessionSetup& setup) {
    std::string text;
    Line test("test");
    if (setup.test == SessionTest::kShuttle) {
        test.Add("shuttle");
        test.Add(NumberText(setup.shuttleSegments));
        test.Add(NumberText(setup.shuttleDistance));
    } else {
        test.Add("split");
        test.Add(NumberText(setup.startConfig));
        for (const float distance : setup.splitDistances) {
            test.Add(NumberText(distance));
        }
    }
    text += test.Done();
    text += "trials\t" + std::to_string(setup.trials) + '\n';
    text += std::string("order\t") + (setup.order == SessionOrder::kRounds ? "rounds" : "blocks") +
            '\n';
    text += std::string("arm-next\t") + (setup.armNextByItself ? "yes" : "no") + '\n';
    return text;
}

// The fields come in the order ReadRun reads them: seven fixed ones, then a distance and ticks
// pair for each gate.
std::string RunLine(int athlete, int trial, const TrialAttempt& attempt) {
    Line line("run");
    line.Add(std::to_string(athlete));
    line.Add(std::to_string(trial));
    line.Add(attempt.setAside ? "set-aside" : "kept");
    line.Add(attempt.run.complete ? "complete" : "incomplete");
    line.Add(std::to_string(attempt.run.startTime));
    line.Add(Escaped(attempt.run.file));
    for (const TrialGate& gate : attempt.run.gates) {
        line.Add(NumberText(gate.distanceM));
        line.Add(std::to_string(gate.ticks));
    }
    return line.Done();
}

// The line's fields; nothing when it has more than any record may have, so
// that a line of tabs asks for no huge table.
std::optional<std::vector<std::string_view>> FieldsOf(std::string_view line) {
    // The loop stops once kMaxFields fields are held, so a line with kMaxFields tabs or more is
    // refused. When no tab is left, tab - start is huge and substr takes the rest of the line, so
    // the last field is kept and an empty line yields one empty field.
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (fields.size() < kMaxFields) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
    return std::nullopt;
}

// A key as the message quotes it: short, and not cut within a UTF-8 character.
std::string Quoted(std::string_view key) {
    // The cut moves back while the byte at it is a UTF-8 continuation byte (10xxxxxx), so the kept
    // part ends before a character's first byte. For example, a two-byte character at bytes 23 and
    // 24 moves the cut from 24 to 23.
    constexpr size_t kLongest = 24;
    if (key.size() > kLongest) {
        size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        return "'" + std::string(key.substr(0, cut)) + "...'";
    }
    return "'" + std::string(key) + "'";
}

// The file read line by line. Records come in stages, header first, so that
// each line can be checked against what came before it.
class Parser {
  public:
    explicit Parser(const std::string& fileName) : fileName_(fileName) {}

    // Every line, the last one included, must end with a line feed; text whose end lacks one is
    // refused as cut off. Lines are counted from 1, as an editor shows them.
    SessionParse Parse(std::string_view text) {
        int number = 0;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            ++number;
            if (end == std::string_view::npos) {
                return Refuse(number, "the line is cut off");
            }
            if (std::optional<std::string> fault = Read(number, text.substr(start, end - start))) {
                return Refuse(number, *fault);
            }
            start = end + 1;
        }
        if (number < 2) {
            return Refuse(number + 1, "the version line is missing");
        }
        // faultLine_ stays 0 unless Complete points at the queue line, and Refuse then leaves out
        // the line number.
        if (std::optional<std::string> fault = Complete()) {
            return Refuse(faultLine_, *fault);
        }
        return {std::move(state_), {}};
    }

  private:
    enum Stage { kHeader, kAthletes, kQueue, kLast, kRuns };

    // "name, line 7: fault.", or "name: fault." for what no one line holds.
    SessionParse Refuse(int line, std::string fault) const {
        // Adds the full stop the message format needs, since the readers return faults with or
        // without one.
        if (fault.back() != '.') {
            fault += '.';
        }
        const std::string where = line > 0 ? ", line " + std::to_string(line) : "";
        return {std::nullopt, fileName_ + where + ": " + fault};
    }

    std::optional<std::string> Read(int number, std::string_view line) {
        if (number == 1) {
            if (line != kMagic) {
                return "this is not a testing day's session file";
            }
            return std::nullopt;
        }
        const std::optional<std::vector<std::string_view>> split = FieldsOf(line);
        if (!split) {
            return "the line has too many fields";
        }
        const std::vector<std::string_view>& fields = *split;
        const std::string_view key = fields.front();
        if (number == 2) {
            const std::optional<int> version =
                fields.size() == 2 && key == "version" ? NumberOf<int>(fields[1]) : std::nullopt;
            if (!version) {
                return "the second line must give the version";
            }
            if (*version != kVersion) {
                return "version " + std::string(fields[1]) + " is not one this program reads";
            }
            return std::nullopt;
        }
        const Stage stage = key == "athlete" ? kAthletes
                            : key == "queue" ? kQueue
                            : key == "last"  ? kLast
                            : key == "run"   ? kRuns
                                             : kHeader;
        if (stage < stage_ || (stage == stage_ && (stage == kQueue || stage == kLast))) {
            return Quoted(key) + " is out of place";
        }
        // Leaving the header runs CheckHeader exactly once. ReadAthlete sizes each athlete's
        // trials from setup.trials, and the later readers check indexes against it.
        if (stage > kHeader && stage_ == kHeader) {
            if (std::optional<std::string> fault = CheckHeader()) {
                return *fault + " before it";
            }
        }
        // Queue, last and run records index athletes, so at least one athlete record must come
        // before them.
        if (stage > kAthletes && state_.athletes.empty()) {
            return "the session has no athletes";
        }
        stage_ = stage;
        switch (stage) {
            case kHeader:
                return ReadHeader(key, fields);
            case kAthletes:
                return ReadAthlete(fields);
            case kQueue:
                return ReadQueue(number, fields);
            case kLast:
                return ReadLast(fields);
            case kRuns:
                return ReadRun(fields);
        }
        return std::nullopt;
    }

    std::optional<std::string> ReadHeader(std::string_view key,
                                          const std::vector<std::string_view>& fields) {
        // A linear search for the key's index. That index picks the case below and the seen_ flag
        // that refuses a repeated key.
        size_t which = 0;
        while (which < kHeaderKeys.size() && kHeaderKeys[which] != key) {
            ++which;
        }
        if (which == kHeaderKeys.size()) {
            return Quoted(key) + " is not a record of a session file";
        }
        if (seen_[which]) {
            return "a second " + Quoted(key) + " line";
        }
        seen_[which] = true;
        SessionSetup& setup = state_.setup;
        switch (which) {
            case 0:
                return ReadTest(fields);
            case 1: {
                const std::optional<int> trials =
                    fields.size() == 2 ? NumberOf<int>(fields[1]) : std::nullopt;
                if (!trials || *trials < kMinSessionTrials || *trials > kMaxSessionTrials) {
                    return "trials must be a number from 1 to 10";
                }
                setup.trials = *trials;
                return std::nullopt;
            }
            case 2:
                return Choice(fields, "rounds", "blocks", [&](bool rounds) {
                    setup.order = rounds ? SessionOrder::kRounds : SessionOrder::kBlocks;
                });
            case 3:
                return Choice(fields, "yes", "no", [&](bool yes) { setup.armNextByItself = yes; });
            default:
                // Index 4 is 'ended', which sets the state rather than the setup.
                return Choice(fields, "yes", "no", [&](bool yes) { state_.ended = yes; });
        }
    }

    template <typename Set>
    static std::optional<std::string> Choice(const std::vector<std::string_view>& fields,
                                             std::string_view first, std::string_view second,
                                             Set set) {
        // Only the key and one word are allowed, and the word must be first or second. set
        // receives true for first: 'order rounds' gives true, and so rounds order.
        if (fields.size() != 2 || (fields[1] != first && fields[1] != second)) {
            return "'" + std::string(fields.front()) + "' must be " + std::string(first) + " or " +
                   std::string(second);
        }
        set(fields[1] == first);
        return std::nullopt;
    }

    std::optional<std::string> ReadTest(const std::vector<std::string_view>& fields) {
        SessionSetup& setup = state_.setup;
        // Nine fields are the key, 'split', the start and six distances. A field count that fits
        // neither form falls through to the message at the end.
        if (fields.size() == 9 && fields[1] == "split") {
            setup.test = SessionTest::kSplit;
            const std::optional<int32_t> start = NumberOf<int32_t>(fields[2]);
            if (!start) {
                return "the split test's start is not a number";
            }
            setup.startConfig = *start;
            for (size_t i = 0; i < setup.splitDistances.size(); ++i) {
                const std::optional<float> distance = NumberOf<float>(fields[3 + i]);
                if (!distance) {
                    return "split distance " + std::to_string(i + 1) + " is not a number";
                }
                setup.splitDistances[i] = *distance;
            }
            return std::nullopt;
        }
        if (fields.size() == 4 && fields[1] == "shuttle") {
            setup.test = SessionTest::kShuttle;
            const std::optional<int32_t> segments = NumberOf<int32_t>(fields[2]);
            const std::optional<float> length = NumberOf<float>(fields[3]);
            if (!segments || !length) {
                return "the shuttle run's segments and length must be numbers";
            }
            setup.shuttleSegments = *segments;
            setup.shuttleDistance = *length;
            return std::nullopt;
        }
        return "'test' must be split with a start and six distances, or shuttle with segments "
               "and length";
    }

    // A header with every key may still describe a test that cannot be run. CheckSessionSetup's
    // fault is passed on under a common prefix.
    std::optional<std::string> CheckHeader() const {
        for (size_t i = 0; i < kHeaderKeys.size(); ++i) {
            if (!seen_[i]) {
                return "the '" + std::string(kHeaderKeys[i]) + "' line is missing";
            }
        }
        if (std::optional<std::string> fault = CheckSessionSetup(state_.setup)) {
            return "the test cannot be run: " + *fault;
        }
        return std::nullopt;
    }

    std::optional<std::string> ReadAthlete(const std::vector<std::string_view>& fields) {
        // Four fields: the key, the folder, the description and the best time. The athlete cap is
        // checked before any field is decoded.
        if (fields.size() != 4) {
            return "an athlete needs a folder, a description and a best time";
        }
        if (state_.athletes.size() >= kMaxSessionAthletes) {
            return "more than " + std::to_string(kMaxSessionAthletes) + " athletes";
        }
        SessionAthleteState athlete;
        std::optional<std::string> folder = Unescaped(fields[1]);
        std::optional<std::string> description = Unescaped(fields[2]);
        // An empty folder is refused, and so is one equal to an earlier athlete's, so each athlete
        // has a folder of its own.
        if (!folder || !description || folder->empty()) {
            return "the athlete's folder or description is not readable text";
        }
        for (const SessionAthleteState& other : state_.athletes) {
            if (other.athlete.folder == *folder) {
                return "the athlete's folder is listed twice";
            }
        }
        // '-' stands for no previous best and leaves previousBestTicks empty; anything else must
        // be a non-negative int32 of milliseconds.
        if (fields[3] != "-") {
            const std::optional<int32_t> best = NumberOf<int32_t>(fields[3]);
            if (!best || *best < 0) {
                return "the best time must be milliseconds or -";
            }
            athlete.previousBestTicks = best;
        }
        athlete.athlete = {std::move(*folder), std::move(*description)};
        // One attempt list per trial, so ReadRun can index trials[trial] directly.
        athlete.trials.resize(static_cast<size_t>(state_.setup.trials));
        state_.athletes.push_back(std::move(athlete));
        return std::nullopt;
    }

    std::optional<std::string> ReadQueue(int number, const std::vector<std::string_view>& fields) {
        // Recording the line marks the queue as present for Complete and gives its mismatch fault
        // a line to name.
        queueLine_ = number;
        const size_t turns = state_.athletes.size() * static_cast<size_t>(state_.setup.trials);
        // FieldsOf always yields at least the key, so the subtraction cannot wrap. For example, 2
        // athletes with 3 trials allow up to 6 turns; a queue with no turns is accepted.
        if (fields.size() - 1 > turns) {
            return "the queue holds more turns than the session has trials";
        }
        for (size_t i = 1; i < fields.size(); ++i) {
            const std::optional<int> athlete = IndexOf(fields[i], state_.athletes.size());
            if (!athlete) {
                return "turn " + std::to_string(i) + " names no athlete of the session";
            }
            state_.queue.push_back(*athlete);
        }
        return std::nullopt;
    }

    // A wrong field count leaves both optionals empty, so every shape of bad 'last' gets the one
    // message.
    std::optional<std::string> ReadLast(const std::vector<std::string_view>& fields) {
        const std::optional<int> athlete =
            fields.size() == 3 ? IndexOf(fields[1], state_.athletes.size()) : std::nullopt;
        const std::optional<int> trial =
            fields.size() == 3 ? IndexOf(fields[2], static_cast<size_t>(state_.setup.trials))
                               : std::nullopt;
        if (!athlete || !trial) {
            return "'last' must name an athlete and a trial of the session";
        }
        state_.lastRecorded = Slot{*athlete, *trial};
        return std::nullopt;
    }

    std::optional<std::string> ReadRun(const std::vector<std::string_view>& fields) {
        // The seven fixed fields are the key, athlete, trial, kept flag, complete flag, start and
        // file. What follows must be distance and ticks pairs, at most kMaxEntries of them: 11
        // fields hold two gates, and 10 are refused.
        constexpr size_t kFixedFields = 7;
        if (fields.size() < kFixedFields || (fields.size() - kFixedFields) % 2 != 0 ||
            (fields.size() - kFixedFields) / 2 > static_cast<size_t>(kMaxEntries)) {
            return "a run needs an athlete, a trial, two flags, a start, a file and its gates";
        }
        const std::optional<int> athlete = IndexOf(fields[1], state_.athletes.size());
        const std::optional<int> trial =
            IndexOf(fields[2], static_cast<size_t>(state_.setup.trials));
        if (!athlete || !trial) {
            return "the run names no athlete or trial of the session";
        }
        TrialAttempt attempt;
        if ((fields[3] != "kept" && fields[3] != "set-aside") ||
            (fields[4] != "complete" && fields[4] != "incomplete")) {
            return "a run is kept or set-aside, and complete or incomplete";
        }
        attempt.setAside = fields[3] == "set-aside";
        attempt.run.complete = fields[4] == "complete";
        const std::optional<int64_t> start = NumberOf<int64_t>(fields[5]);
        std::optional<std::string> file = Unescaped(fields[6]);
        if (!start || !file) {
            return "the run's start or file is not readable";
        }
        attempt.run.startTime = *start;
        attempt.run.file = std::move(*file);
        for (size_t i = kFixedFields; i < fields.size(); i += 2) {
            const std::optional<double> distance = NumberOf<double>(fields[i]);
            const std::optional<int32_t> ticks = NumberOf<int32_t>(fields[i + 1]);
            // Distances must lie from 0 to kMaxGateDistance metres and ticks must not be negative.
            // The message numbers gates from 1.
            if (!distance || *distance < 0.0 || *distance > kMaxGateDistance || !ticks ||
                *ticks < 0) {
                return "gate " + std::to_string((i - kFixedFields) / 2 + 1) +
                       " needs a distance and a time";
            }
            attempt.run.gates.push_back({*distance, *ticks});
        }
        std::vector<TrialAttempt>& attempts =
            state_.athletes[static_cast<size_t>(*athlete)].trials[static_cast<size_t>(*trial)];
        // Attempts arrive oldest first, so a trial's list is any number of set-aside runs followed
        // by at most one kept run, which is always last. Any run after a kept one is refused.
        if (!attempts.empty() && !attempts.back().setAside) {
            return "the trial already has a kept run";
        }
        attempts.push_back(std::move(attempt));
        return std::nullopt;
    }

    // What only the whole file can tell.
    std::optional<std::string> Complete() {
        // Still being in the header stage means no athlete line came. A header that is complete
        // and runnable then gets the no-athletes message.
        if (stage_ == kHeader) {
            return CheckHeader().value_or("the session has no athletes");
        }
        if (queueLine_ == 0) {
            return "the 'queue' line is missing";
        }
        // Counts the queue turns of each athlete; ReadQueue has already range-checked the indexes.
        std::vector<int> turns(state_.athletes.size());
        for (const int athlete : state_.queue) {
            ++turns[static_cast<size_t>(athlete)];
        }
        // For example, with 3 trials, an athlete with 2 kept runs and 1 queue turn passes, and one
        // with 2 kept runs and 2 turns is refused.
        for (size_t i = 0; i < state_.athletes.size(); ++i) {
            const SessionAthleteState& athlete = state_.athletes[i];
            int kept = 0;
            for (int trial = 0; trial < state_.setup.trials; ++trial) {
                kept += KeptAttempt(athlete, trial) != nullptr ? 1 : 0;
            }
            // Kept runs fill the first trials, and every other trial waits its turn.
            if (kept != KeptTrials(athlete) || kept + turns[i] != state_.setup.trials) {
                // The mismatch is blamed on the queue line, the one record the parser can point
                // to.
                faultLine_ = queueLine_;
                return "the turns of athlete " + std::to_string(i) + " do not match the runs kept";
            }
        }
        // Repeat sets the last run aside; only an athlete's latest kept run may be it.
        if (state_.lastRecorded &&
            KeptTrials(state_.athletes[static_cast<size_t>(state_.lastRecorded->athlete)]) !=
                state_.lastRecorded->trial + 1) {
            // For example, a last record naming trial 1 needs its athlete's KeptTrials to be 2,
            // the trial plus one.
            return "the last run recorded is not its athlete's latest kept run";
        }
        return std::nullopt;
    }

    std::string fileName_;
    SessionState state_;
    Stage stage_ = kHeader;
    std::array<bool, 5> seen_{};
    int queueLine_ = 0;
    int faultLine_ = 0;  // of a fault found at the end
};

}  // namespace

// Writes the records in the order the Parser's stages require. The queue line is always written,
// even with no turns, because Complete refuses a file without one; last is written only when it is
// set.
std::string EncodeSession(const SessionState& state) {
    std::string text(kMagic);
    text += "\nversion\t" + std::to_string(kVersion) + '\n';
    text += SetupLines(state.setup);
    text += std::string("ended\t") + (state.ended ? "yes" : "no") + '\n';
    for (const SessionAthleteState& athlete : state.athletes) {
        Line line("athlete");
        line.Add(Escaped(athlete.athlete.folder));
        line.Add(Escaped(athlete.athlete.description));
        line.Add(athlete.previousBestTicks ? std::to_string(*athlete.previousBestTicks) : "-");
        text += line.Done();
    }
    Line queue("queue");
    for (const int athlete : state.queue) {
        queue.Add(std::to_string(athlete));
    }
    text += queue.Done();
    if (state.lastRecorded) {
        text += "last\t" + std::to_string(state.lastRecorded->athlete) + '\t' +
                std::to_string(state.lastRecorded->trial) + '\n';
    }
    // Runs go athlete by athlete and trial by trial, attempts oldest first, which keeps the
    // set-aside-then-kept order that ReadRun checks.
    for (size_t athlete = 0; athlete < state.athletes.size(); ++athlete) {
        const auto& trials = state.athletes[athlete].trials;
        for (size_t trial = 0; trial < trials.size(); ++trial) {
            for (const TrialAttempt& attempt : trials[trial]) {
                text += RunLine(static_cast<int>(athlete), static_cast<int>(trial), attempt);
            }
        }
    }
    return text;
}

// A fresh Parser for each call, since it gathers state and stage as it reads.
SessionParse ParseSession(std::string_view text, const std::string& fileName) {
    return Parser(fileName).Parse(text);
}

SessionParse ReadSessionFile(const fs::path& file) {
    const std::string name = file.filename().string();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return {};
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // The size is checked before reading, so a file larger than kMaxFileBytes is refused unread.
    // An error from file_size gets the same message.
    if (ec || size > kMaxFileBytes) {
        return {std::nullopt, name + ": the file cannot be read or is too large to be a session."};
    }
    // Binary mode passes the bytes to the parser as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is expected once everything is read; only a failure that did
    // not reach the end is reported.
    if (!in && !in.eof()) {
        return {std::nullopt, name + ": the file cannot be read."};
    }
    return ParseSession(text, name);
}

}  // namespace kd
