/*
 * Checks loading and saving of the configuration file. With no file, a load succeeds and sets
 * defaults; a save followed by a load restores every value; a file cut short at any length is
 * refused and leaves the store untouched; a file with an unrecognised header is reported, left
 * unapplied, and copied to a backup before the next save overwrites it; and one out-of-range field
 * falls back to its own default while the rest of the file is still taken. The fixture keeps a
 * path in a temporary folder, a store on the heap that tests replace between steps, a graph setup,
 * and scripted prompts that record each message, and Snapshot renders store and graph as one
 * string so whole states can be compared.
 */
#include "app/configuration_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "datafiles/byte_writer.h"
#include "datafiles/file_messages.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ReadBytes;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteBytes;

// Encodes a 32-bit value the way ByteWriter writes it, so a test can patch the same bytes a save
// produced; a negative argument such as -1 wraps to its unsigned bit pattern.
std::string Le32(uint32_t value) {
    ByteWriter out;
    out.UInt32(value);
    return out.content();
}

class ConfigurationFileTest : public ::testing::Test {
  protected:
    std::string Snapshot() const { return test::Snapshot(*store, {}, {}, graph); }
    // Loads into the fixture's store and graph and sends any message to the recording prompts.
    bool Load() { return LoadConfiguration(path, *store, graph, prompts); }

    // Every value away from its initial one, so that nothing passes by chance.
    void SetSample() {
        store->sensitivity = 7;
        store->refractoryTicks = 500;
        for (int i = 0; i < kMaxEntries; ++i) {
            // The split distances become 0, 0.5, 1.0 and so on, so each index holds its own value
            // and an entry read at the wrong place shows.
            store->setup.splitDistance[i] = 0.5f * static_cast<float>(i);
        }
        store->setup.startConfig = kMicrophoneWithReaction;
        store->setup.shuttleSegments = 12;
        store->setup.shuttleDistance = 7.5f;
        store->setup.reserved = 99;
        graph = {0, 1, 30, 3, 2, 40, 4};
        store->specialShuttleSetup.distanceIa = 6.0f;
        // Copies the three letters and the terminating zero, four bytes.
        std::memcpy(store->specialShuttleSetup.athleteName, "Ann", 4);
        store->specialShuttleSetup.shuttleCount = 9;
        store->specialShuttleActive.shuttleCount = 2;
    }

    TempDir dir;
    // No file exists at this path until a test writes one, which is the first-start situation.
    std::string path = dir.File("default.verured");
    ScriptedPrompts prompts;
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    GraphSetup graph;
};

TEST_F(ConfigurationFileTest, FirstStartSetsTheDefaultsAndExitWritesTheFile) {
    // With no file at all the load succeeds without any message and sets defaults: sensitivity 0,
    // 200 refractory ticks, 5 shuttle segments.
    ASSERT_TRUE(Load());
    EXPECT_EQ(store->sensitivity, 0);
    EXPECT_EQ(store->refractoryTicks, 200);
    EXPECT_EQ(store->setup.shuttleSegments, 5);
    EXPECT_EQ(store->setup.splitDistance[0], 0.0f);
    EXPECT_TRUE(prompts.shown.empty());

    // The save writes exactly kConfigFileSize bytes that begin with the 15-byte magic, and makes
    // no backup because no foreign file was there.
    ASSERT_TRUE(SaveConfiguration(path, *store, graph));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), kConfigFileSize);
    EXPECT_EQ(bytes.substr(0, 15), kConfigMagic);
    EXPECT_FALSE(std::filesystem::exists(ConfigurationBackupPath(path)));
}

TEST_F(ConfigurationFileTest, RoundTripKeepsEveryValueAndTheDialogCopyOfTheShuttle) {
    SetSample();
    ASSERT_TRUE(SaveConfiguration(path, *store, graph));
    const std::string saved = Snapshot();
    store = std::make_unique<ResultsStore>();
    // Set by hand on the fresh store, so the comparison with the saved snapshot does not depend on
    // the load restoring this active copy, while the dialog copy must come from the file.
    store->specialShuttleActive.shuttleCount = 2;
    graph = {};

    ASSERT_TRUE(Load());
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ConfigurationFileTest, FileCutShortAnywhereIsReportedAndChangesNothing) {
    SetSample();
    ASSERT_TRUE(SaveConfiguration(path, *store, graph));
    const std::string bytes = ReadBytes(path);
    store = std::make_unique<ResultsStore>();
    graph = {};
    const std::string before = Snapshot();
    // Every prefix, from zero bytes up to one byte short of the full length, must be refused, and
    // the snapshot must still equal the fresh store's after each try, so no partial read leaks
    // into the state.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        WriteBytes(path, bytes.substr(0, cut));
        ASSERT_FALSE(Load());
        ASSERT_EQ(Snapshot(), before);
    }
    EXPECT_TRUE(prompts.shown.empty());
    // These are the fresh store's own initial values, unlike the 0 and 200 a first start sets, so
    // the failed loads applied neither values from the file nor the defaults.
    EXPECT_EQ(store->sensitivity, 10);
    EXPECT_EQ(store->refractoryTicks, 1000);
}

TEST_F(ConfigurationFileTest, ForeignMagicIsRefusedAndBackedUpBeforeExitOverwritesIt) {
    const std::string cases[] = {
        "VivedOzoro_V1.2" + std::string(344, '\0'),
        "vivedOzoro_V1.1" + std::string(344, '\0'),
        "\x0FVivedOzoro_V1.1" + std::string(10, '\0'),
        "xyz",
    };
    // Each foreign file loads with true but only shows kIncompatibleData and changes nothing; the
    // next save copies the foreign bytes unchanged to the backup path and then writes a full-size
    // file over the original.
    for (const std::string& foreign : cases) {
        SCOPED_TRACE(foreign.substr(0, 16));
        WriteBytes(path, foreign);
        const std::string before = Snapshot();
        ScriptedPrompts shown;
        ASSERT_TRUE(LoadConfiguration(path, *store, graph, shown));
        EXPECT_EQ(shown.shown, std::vector<std::string>{kIncompatibleData});
        EXPECT_EQ(Snapshot(), before);

        ASSERT_TRUE(SaveConfiguration(path, *store, graph));
        EXPECT_EQ(ReadBytes(ConfigurationBackupPath(path)), foreign);
        EXPECT_EQ(ReadBytes(path).size(), kConfigFileSize);
    }
}

// A non-empty directory sits where the backup should go, so the backup cannot be written; the save
// then returns false and leaves the foreign file as it was.
TEST_F(ConfigurationFileTest, BackupThatCannotBeWrittenKeepsTheForeignFile) {
    WriteBytes(path, "foreign");
    std::filesystem::create_directory(ConfigurationBackupPath(path));
    std::filesystem::create_directory(ConfigurationBackupPath(path) + "/in-the-way");
    EXPECT_FALSE(SaveConfiguration(path, *store, graph));
    EXPECT_EQ(ReadBytes(path), "foreign");
}

TEST_F(ConfigurationFileTest, ValuesOutsideTheirRangeFallBackToTheirDefaults) {
    // The bit pattern of a quiet NaN as an integer, so that Le32 can write it into the file.
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    using Field = int64_t (*)(const ResultsStore&, const GraphSetup&);
    // Each case overwrites bytes at a file offset and reads one field back through a captureless
    // lambda converted to Field. Sensitivity sits at 15, right after the magic, then refractory at
    // 19 and the first split distance at 23. The cases test the edges of each range: 15 is kept,
    // while 16 and -1 become 0; a shuttle count of 10 is kept, while 0 and 11 become 6. A 66-byte
    // name without a terminator becomes empty. The NaN case compares bit patterns, so only +0.0
    // passes.
    const struct Case {
        const char* name;
        size_t offset;
        std::string bytes;
        Field field;
        int64_t expected;
    } cases[] = {
        {"sensitivity 16", 15, Le32(16), [](auto& s, auto&) -> int64_t { return s.sensitivity; },
         0},
        {"sensitivity -1", 15, Le32(-1), [](auto& s, auto&) -> int64_t { return s.sensitivity; },
         0},
        {"sensitivity 15", 15, Le32(15), [](auto& s, auto&) -> int64_t { return s.sensitivity; },
         15},
        {"refractory 10001", 19, Le32(10001),
         [](auto& s, auto&) -> int64_t { return s.refractoryTicks; }, 200},
        {"split distance NaN", 23, Le32(nan),
         [](auto& s, auto&) -> int64_t { return std::bit_cast<int32_t>(s.setup.splitDistance[0]); },
         0},
        {"start configuration 2", 223, Le32(2),
         [](auto& s, auto&) -> int64_t { return s.setup.startConfig; }, 0},
        {"start configuration 5", 223, Le32(5),
         [](auto& s, auto&) -> int64_t { return s.setup.startConfig; }, 5},
        {"shuttle segments 0", 227, Le32(0),
         [](auto& s, auto&) -> int64_t { return s.setup.shuttleSegments; }, 5},
        {"shuttle segments 51", 227, Le32(51),
         [](auto& s, auto&) -> int64_t { return s.setup.shuttleSegments; }, 5},
        {"y parameter 2", 239, Le32(2), [](auto&, auto& g) -> int64_t { return g.graphYParameter; },
         1},
        {"speed step 0", 251, Le32(0), [](auto&, auto& g) -> int64_t { return g.speedAxisStep; },
         2},
        {"time max 101", 259, Le32(101), [](auto&, auto& g) -> int64_t { return g.timeAxisMax; },
         20},
        {"athlete name without terminator", 283, std::string(66, 'a'),
         [](auto& s, auto&) -> int64_t { return s.specialShuttleSetup.athleteName[0]; }, 0},
        {"shuttle count 11", 351, Le32(11),
         [](auto& s, auto&) -> int64_t { return s.specialShuttleSetup.shuttleCount; }, 6},
        {"shuttle count 0", 351, Le32(0),
         [](auto& s, auto&) -> int64_t { return s.specialShuttleSetup.shuttleCount; }, 6},
        {"shuttle count 10", 351, Le32(10),
         [](auto& s, auto&) -> int64_t { return s.specialShuttleSetup.shuttleCount; }, 10},
    };
    // The valid file comes from SetSample, so a fallback is told apart from a value that was read:
    // for example, the sample's 12 shuttle segments against the fallback of 5.
    SetSample();
    ASSERT_TRUE(SaveConfiguration(path, *store, graph));
    const std::string valid = ReadBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = valid;
        // The replacement has the same length as the bytes it overwrites, so the file keeps its
        // valid size and only the one field goes wrong.
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        WriteBytes(path, bytes);
        // A fresh store and graph for each case, so no value is carried over from the previous
        // case.
        store = std::make_unique<ResultsStore>();
        graph = {};
        ASSERT_TRUE(Load());
        EXPECT_EQ(c.field(*store, graph), c.expected);
        // The other values of the file are still taken.
        EXPECT_EQ(store->setup.shuttleDistance, 7.5f);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace kd
