/*
 * Tests saving and loading the three data file kinds (standard, players, special shuttle) through
 * SaveDataFile and LoadDataFile. Each entry of kKinds binds one format to its writer and reader.
 * State owns a ResultsStore, a SubjectInfo and a Protocol, hands them out as DataRecords, and
 * renders them as a snapshot string, so a test can prove that a failed load changed nothing.
 * Prompts are scripted: their answers feed the overwrite question, and every message shown is
 * recorded. The tests pin the mapping from file name to format, the bytes of empty files, round
 * trips, refusals at field boundaries, the overwrite question and saves that fail part way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "app/file_commands.h"
#include "datafiles/athlete_name.h"
#include "datafiles/byte_writer.h"
#include "datafiles/data_file_header.h"
#include "datafiles/file_messages.h"
#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ReadBytes;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteBytes;

// Snapshot and Records reach the same three parts, so whatever a load writes through Records shows
// up in Snapshot.
struct State {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;

    std::string Snapshot() const { return test::Snapshot(*store, subject, protocol); }
    DataRecords Records() { return {*store, subject, protocol}; }
};

// One kind of data file, seen through its two routines.
struct Kind {
    const char* name;
    bool (*write)(const std::string&, State&, Prompts&);
    bool (*read)(const std::string&, State&, Prompts&);
    // emptySize is the file size for an empty test; playersTest and playerNamesValid are the flag
    // values a read of this kind must set.
    size_t emptySize;
    int32_t playersTest;
    int32_t playerNamesValid;
};

// Ordered standard, players, special shuttle; the tests index it by that order as 0, 1 and 2.
const Kind kKinds[] = {
    {"standard",
     [](const std::string& path, State& s, Prompts& p) {
         return SaveDataFile(FormatOf(DataFileKind::kStandard), path, s.Records(), p);
     },
     [](const std::string& path, State& s, Prompts& p) {
         return LoadDataFile(FormatOf(DataFileKind::kStandard), path, s.Records(), p);
     },
     57, 0, 0},
    {"players",
     [](const std::string& path, State& s, Prompts& p) {
         return SaveDataFile(FormatOf(DataFileKind::kPlayers), path, s.Records(), p);
     },
     [](const std::string& path, State& s, Prompts& p) {
         return LoadDataFile(FormatOf(DataFileKind::kPlayers), path, s.Records(), p);
     },
     45, 1, 1},
    {"special shuttle",
     [](const std::string& path, State& s, Prompts& p) {
         return SaveDataFile(FormatOf(DataFileKind::kSpecialShuttle), path, s.Records(), p);
     },
     [](const std::string& path, State& s, Prompts& p) {
         return LoadDataFile(FormatOf(DataFileKind::kSpecialShuttle), path, s.Records(), p);
     },
     149, 0, 0},
};

// A test with text of every kind: Windows-1252, wide and long.
void FillSample(State& s, int32_t seed) {
    ResultsStore& store = *s.store;
    // The subject text mixes a name Windows-1252 can hold, a comment it cannot, a 300-character
    // comment and the euro sign, so a round trip proves no character or length is lost.
    s.subject = {"Zoë Ørsted", 1, 23 + seed, 180, 75, "Ωmega 東京", std::string(300, 'c'), "€"};
    store.timeCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
        // With seed 1 the ticks are 1017, 2017 and 3017 and the distances 11, 21 and 31 m; seed 2
        // gives other values, so an unwanted load into the store would show.
        store.segmentTicks[i] = 1000 * (i + seed) + 17;
        store.segmentDistance[i] = 10.0f * (i + 1) + static_cast<float>(seed);
    }
    store.testKind = kMicrophoneStart;
    store.startTime = 1700000000 + seed;
    store.shuttleRow = 2;
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < kShuttleColumns; ++c) {
            // Cell [r][c] holds 100·r + c + seed, e.g. [2][7] = 208 for seed 1.
            store.shuttleTable[r][c] = 100 * r + c + seed;
        }
    }
    // ASSERT in a void helper only leaves FillSample; the calling test carries on with a partly
    // filled sample.
    ASSERT_EQ(SetAthleteName(store.specialShuttleActive, "Björn"), AthleteNameResult::kSet);
    store.specialShuttleActive.shuttleCount = 3;
    s.protocol.protocolName = "Team Δ";
    s.protocol.protocolDistance = 20.0f + static_cast<float>(seed);
    s.protocol.playerCount = 3;
    s.protocol.playerNames = {"Ann", "Bob", "Δελτα"};
    // The sample starts unsaved so a successful save can be seen setting the flag.
    store.dataSaved = false;
}

// Writes to a path of its own that does not exist yet, so no overwrite question is asked, and
// returns the bytes written.
std::string WrittenSample(const Kind& kind, TempDir& dir, int32_t seed) {
    State s;
    FillSample(s, seed);
    ScriptedPrompts prompts;
    const std::string path = dir.File(std::string("sample-") + kind.name);
    EXPECT_TRUE(kind.write(path, s, prompts));
    return ReadBytes(path);
}

TEST(DataFiles, TheFileNameChoosesTheFormat) {
    const struct {
        const char* path;
        const DataFileFormat* format;
    } cases[] = {
        {"runs/a.gate", &FormatOf(DataFileKind::kStandard)},
        {"a.gate2", &FormatOf(DataFileKind::kPlayers)},
        {"x.gate2.gate3", &FormatOf(DataFileKind::kSpecialShuttle)},
        {"a.GATE", nullptr},
        {"a.gate.txt", nullptr},
        {"gate", nullptr},
    };
    for (const auto& c : cases) {
        // Only the last extension counts, matched case-sensitively, and a bare word without a dot
        // has no format.
        EXPECT_EQ(FormatOfPath(c.path), c.format) << c.path;
    }
    for (const DataFileFormat& format : DataFileFormats()) {
        // FormatOf must return the very table entry rather than a copy, and each open filter must
        // mention its own extension.
        EXPECT_EQ(&FormatOf(format.kind), &format);
        EXPECT_NE(format.openFilter.find(format.extension), std::string_view::npos);
    }
}

TEST(DataFiles, EmptyTestsGiveTheSmallestFilesAndReadBack) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        State s;
        // -1 marks no current shuttle row; the "row -2" case below is refused, so -1 is the lowest
        // value accepted.
        s.store->shuttleRow = -1;
        ScriptedPrompts prompts;
        const std::string path = dir.File("empty");
        ASSERT_TRUE(kind.write(path, s, prompts));
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.size(), kind.emptySize);
        // Every kind begins with the byte 0x18 and the magic, 25 bytes in all.
        EXPECT_EQ(bytes.substr(0, 25), std::string("\x18") + kDataFileMagic);

        State back;
        ASSERT_TRUE(kind.read(path, back, prompts));
        EXPECT_EQ(back.store->timeCount, 0);
        // A clean load shows no message at all.
        EXPECT_TRUE(prompts.shown.empty());
    }
}

TEST(DataFiles, EmptyStandardFileIsByteExact) {
    TempDir dir;
    State s;
    s.store->testKind = kStartBlockStart;
    s.store->startTime = 0x01020304;
    ScriptedPrompts prompts;
    ASSERT_TRUE(
        SaveDataFile(FormatOf(DataFileKind::kStandard), dir.File("a.gate"), s.Records(), prompts));
    // 57 bytes: the 25 of the prefix, zero bytes through a zero segment count at offset 45, then
    // test kind 3 at 49 and startTime at 53, both least significant byte first; the refusal test
    // below uses these offsets.
    const std::string expected = std::string("\x18") + kDataFileMagic + std::string(17, '\0') +
                                 std::string(3, '\0') + std::string(4, '\0') +
                                 std::string("\x03\0\0\0\x04\x03\x02\x01", 8);
    EXPECT_EQ(ReadBytes(dir.File("a.gate")), expected);
}

TEST(DataFiles, RoundTripKeepsEveryCharacterAndSetsTheFlags) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string first = WrittenSample(kind, dir, 1);
        WriteBytes(dir.File("in"), first);

        State back;
        // dataSaved starts false, so the read itself must set it.
        back.store->dataSaved = false;
        ScriptedPrompts prompts;
        ASSERT_TRUE(kind.read(dir.File("in"), back, prompts));
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(back.subject.subjectComment1, "Ωmega 東京");
        EXPECT_EQ(back.subject.subjectComment3, "€");
        EXPECT_EQ(back.store->playersTest, kind.playersTest);
        EXPECT_EQ(back.store->playerNamesValid, kind.playerNamesValid);
        EXPECT_TRUE(back.store->dataPresent);
        EXPECT_TRUE(back.store->dataSaved);

        // Written again, the loaded test gives the same bytes.
        ASSERT_TRUE(kind.write(dir.File("out"), back, prompts));
        // Identical bytes after a read and a second write prove that the reader keeps every field
        // the writer uses.
        EXPECT_EQ(ReadBytes(dir.File("out")), first);
    }
}

TEST(DataFiles, ReadersFillWhatTheirKindCarries) {
    TempDir dir;
    ScriptedPrompts prompts;

    State standard;
    WriteBytes(dir.File("a.gate"), WrittenSample(kKinds[0], dir, 1));
    ASSERT_TRUE(LoadDataFile(FormatOf(DataFileKind::kStandard), dir.File("a.gate"),
                             standard.Records(), prompts));
    EXPECT_EQ(standard.subject.subjectName, "Zoë Ørsted");
    EXPECT_EQ(standard.store->segmentTicks[2], 3017);
    // Elapsed values are running totals: 1017 + 2017 + 3017 = 6051 ticks and 11 + 21 + 31 = 63 m.
    EXPECT_EQ(standard.store->elapsedTicks[2], 1017 + 2017 + 3017);
    EXPECT_FLOAT_EQ(standard.store->elapsedDistance[2], 11.0f + 21.0f + 31.0f);

    State players;
    players.store->testKind = kSpecialShuttle;
    WriteBytes(dir.File("a.gate2"), WrittenSample(kKinds[1], dir, 1));
    ASSERT_TRUE(LoadDataFile(FormatOf(DataFileKind::kPlayers), dir.File("a.gate2"),
                             players.Records(), prompts));
    // A players file brings no subject name, so it comes back empty.
    EXPECT_EQ(players.subject.subjectName, "");
    EXPECT_EQ(players.protocol.playerNames[2], "Δελτα");
    EXPECT_EQ(players.protocol.protocolName, "Team Δ");
    EXPECT_EQ(players.protocol.playerCount, 3);
    // A kind left from a special shuttle would show the shuttle table instead.
    EXPECT_EQ(players.store->testKind, kPairedEvents);

    State shuttle;
    // A shuttle file leaves timeCount alone, so the 7 set here survives the load.
    shuttle.store->timeCount = 7;
    WriteBytes(dir.File("a.gate3"), WrittenSample(kKinds[2], dir, 1));
    ASSERT_TRUE(LoadDataFile(FormatOf(DataFileKind::kSpecialShuttle), dir.File("a.gate3"),
                             shuttle.Records(), prompts));
    EXPECT_EQ(shuttle.store->shuttleRow, 2);
    EXPECT_EQ(shuttle.store->shuttleTable[2][7], 208);
    EXPECT_EQ(AthleteNameUtf8(shuttle.store->specialShuttleActive), "Björn");
    EXPECT_EQ(shuttle.store->timeCount, 7);
}

TEST(DataFiles, FileCutShortAnywhereGivesTheEndOfFileReportAndChangesNothing) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string bytes = WrittenSample(kind, dir, 1);
        State s;
        FillSample(s, 2);
        const std::string before = s.Snapshot();
        // Every length from 0 up to one byte short is tried on the same State, so a change left by
        // any earlier failed load would also show.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            WriteBytes(dir.File("cut"), bytes.substr(0, cut));
            ScriptedPrompts prompts;
            ASSERT_FALSE(kind.read(dir.File("cut"), s, prompts));
            // The report names the file without its folder, and the stop icon marks it as an
            // error.
            ASSERT_EQ(prompts.shown,
                      std::vector<std::string>{"An attempt was made to access cut past its end."});
            ASSERT_EQ(prompts.icons, std::vector<MessageIcon>{MessageIcon::kStop});
            ASSERT_EQ(s.Snapshot(), before);
        }
    }
}

TEST(DataFiles, EndOfFileReportNamesTheFileWithoutItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/coach/DATA/Ann/sprint.gate", "sprint.gate"},
        {"sprint.gate", "sprint.gate"},
        {"", "an unnamed file"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(EndOfFileReport(path),
                  std::string("An attempt was made to access ") + name + " past its end.");
    }
}

// The four bytes of value as ByteWriter writes an unsigned 32-bit number; Le32(-1) becomes
// 0xFFFFFFFF.
std::string Le32(uint32_t value) {
    ByteWriter out;
    out.UInt32(value);
    return out.content();
}

TEST(DataFiles, RefusesWhatTheStoreCannotHoldAndChangesNothing) {
    // Offsets into the empty files of each kind.
    constexpr size_t kStandardCount = 45, kStandardKind = 49;
    constexpr size_t kPlayersCount = 28, kPlayersPlayerCount = 37;
    constexpr size_t kShuttleRow = 45, kShuttleKind = 49, kShuttleName = 73, kShuttleCount = 141;
    constexpr size_t kSubjectName = 25;
    struct Case {
        const char* name;
        size_t kind;
        size_t offset;
        std::string bytes;  // replaces as many bytes at offset
        const char* message;
    };
    // Limits are pinned at their edges: a player count of 49 and a shuttle count of 10 load, while
    // 50, 0 and 11 do not; a null message marks a case that must load.
    const Case cases[] = {
        {"count -1", 0, kStandardCount, Le32(-1), kIncompatibleData},
        {"count 51", 0, kStandardCount, Le32(51), kIncompatibleData},
        {"test kind 6", 0, kStandardKind, Le32(6), kIncompatibleData},
        {"test kind -1", 0, kStandardKind, Le32(-1), kIncompatibleData},
        {"players count 51", 1, kPlayersCount, Le32(51), kIncompatibleData},
        {"player count -1", 1, kPlayersPlayerCount, Le32(-1), kIncompatibleData},
        {"player count 50", 1, kPlayersPlayerCount, Le32(50), kIncompatibleData},
        {"player count 49", 1, kPlayersPlayerCount, Le32(49), nullptr},
        {"row -2", 2, kShuttleRow, Le32(-2), kIncompatibleData},
        {"row 10", 2, kShuttleRow, Le32(10), kIncompatibleData},
        {"shuttle kind 6", 2, kShuttleKind, Le32(6), kIncompatibleData},
        {"shuttle count 0", 2, kShuttleCount, Le32(0), kIncompatibleData},
        {"shuttle count 11", 2, kShuttleCount, Le32(11), kIncompatibleData},
        {"shuttle count 10", 2, kShuttleCount, Le32(10), nullptr},
        {"name without terminator", 2, kShuttleName, std::string(66, 'a'), kIncompatibleData},
        {"length above 2^31-1", 0, kSubjectName, "\xFF\xFF\xFF" + Le32(0x80000000),
         kIncompatibleData},
        {"length past the end", 0, kSubjectName, "\xFE",
         "An attempt was made to access bad past its end."},
        {"magic", 0, 1, "t", kIncompatibleData},
    };
    TempDir dir;
    std::string empty[3];
    for (size_t k = 0; k < 3; ++k) {
        State s;
        s.store->shuttleRow = -1;
        ScriptedPrompts prompts;
        ASSERT_TRUE(kKinds[k].write(dir.File("empty"), s, prompts));
        empty[k] = ReadBytes(dir.File("empty"));
        // Removed so the next kind's write finds no file and asks no overwrite question, which
        // these unanswered prompts could not confirm.
        std::filesystem::remove(dir.File("empty"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = empty[c.kind];
        // Replaces exactly as many bytes as the case brings, so everything after the patched field
        // stays where it was.
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        WriteBytes(dir.File("bad"), bytes);
        State s;
        FillSample(s, 2);
        const std::string before = s.Snapshot();
        ScriptedPrompts prompts;
        const bool read = kKinds[c.kind].read(dir.File("bad"), s, prompts);
        // A value at the edge of its range must still load, and without a message.
        if (c.message == nullptr) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(prompts.shown.empty());
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(prompts.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(s.Snapshot(), before);
    }
}

TEST(DataFiles, RefusesWhatIsNotADataFile) {
    TempDir dir;
    // The string keeps its embedded NULs only because its length is given.
    WriteBytes(dir.File("p.zoradoru"), std::string("\x0FVivedOzoro_V1.1\0\0\0\0\0\0\0\0\0\0", 26));
    std::filesystem::create_directory(dir.File("folder"));
    // Opening a FIFO for reading waits for a writer, so it must be refused as a file that cannot
    // be opened.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"p.zoradoru", kIncompatibleData},
        {"missing", kErrorOpeningFile},
        {"folder", kErrorOpeningFile},
        {"fifo", kErrorOpeningFile},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.file);
            State s;
            ScriptedPrompts prompts;
            EXPECT_FALSE(kind.read(dir.File(c.file), s, prompts));
            EXPECT_EQ(prompts.shown, std::vector<std::string>{c.message});
        }
    }
}

TEST(DataFiles, AnsweringNoLeavesTheOldFileAndYesReplacesIt) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string path = dir.File("old");
        WriteBytes(path, "old");
        State s;
        FillSample(s, 1);
        ScriptedPrompts prompts;
        // The first overwrite question is answered no, the second yes.
        prompts.answers = {false, true};

        EXPECT_FALSE(kind.write(path, s, prompts));
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_FALSE(s.store->dataSaved);

        EXPECT_TRUE(kind.write(path, s, prompts));
        // The replaced file must match a fresh write of the same sample byte for byte.
        EXPECT_EQ(ReadBytes(path), WrittenSample(kind, dir, 1));
        EXPECT_TRUE(s.store->dataSaved);
        // Both attempts asked, each time with the path after the question.
        EXPECT_EQ(prompts.shown, std::vector<std::string>(2, kOverwriteQuestion + path));
    }
}

// Lets writes fail once a file would grow beyond a few bytes, as on a full disk.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending
    // the test process; only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the old limit and then the old handler, so no later write is cut short or killed by
    // the signal.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

TEST(DataFiles, SaveThatFailsPartWayLeavesTheOldFile) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const std::string path = dir.File("old");
        WriteBytes(path, "old content");
        State s;
        FillSample(s, 1);
        ScriptedPrompts prompts;
        // Yes confirms replacing the old file, so the failure can only come from the write itself.
        prompts.answers = {true};
        {
            // 100 bytes is less than any sample needs with its 300-character comment; the braces
            // end the limit before the checks below read files.
            FileSizeLimit limit(100);
            EXPECT_FALSE(kind.write(path, s, prompts));
        }
        EXPECT_EQ(ReadBytes(path), "old content");
        EXPECT_FALSE(s.store->dataSaved);
        EXPECT_EQ(prompts.shown.back(), kFileSaveError);
        // Only the old file remains: no partly written file is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

}  // namespace
}  // namespace kd
