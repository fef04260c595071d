/*
 * Checks that WriteProtocolFile produces fixed byte images and that ReadProtocolFile restores a
 * Protocol from them while refusing foreign, truncated or oversized files. Each test uses the
 * fixture's temporary folder, a ScriptedPrompts recorder, a ResultsStore and a Protocol that reads
 * fill. The recorder's shown list must stay empty on success and hold exactly one message on
 * failure. Failure cases compare a Snapshot of store and protocol taken before and after the read,
 * so a refused read must leave both exactly as they were.
 */
#include "datafiles/protocol_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "datafiles/file_messages.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using std::string_literals::operator""s;
using test::ReadBytes;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteBytes;

// Exact bytes expected when Team() is written. The s suffix makes a std::string, so embedded zero
// bytes are kept rather than ending the literal, and the first test asserts the 38-byte length to
// catch a shortened literal early.
const std::string kTeamFile =
    "\x0FVivedOzoro_V1.1\x04Team\x00\x00\xA0\x41\x02\x00\x00\x00"
    "\x03"
    "Ann\x03"
    "Bob\x00"s;
// Expected bytes for a default-constructed Protocol. The refusal cases also splice it, reusing its
// tail after the first 16 bytes or its first 21 bytes.
const std::string kEmptyFile = "\x0FVivedOzoro_V1.1\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"s;

// Two-player protocol that must write to exactly kTeamFile; other tests copy it and change single
// fields.
Protocol Team() {
    Protocol protocol;
    protocol.protocolName = "Team";
    protocol.protocolDistance = 20.0f;
    protocol.playerCount = 2;
    protocol.playerNames[0] = "Ann";
    protocol.playerNames[1] = "Bob";
    return protocol;
}

class ProtocolFileTest : public ::testing::Test {
  protected:
    // Captures store and protocol in one string, with an empty middle argument, so a failed read
    // can be checked to have changed neither of them.
    std::string Snapshot() const { return test::Snapshot(*store, {}, protocol); }

    TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    Protocol protocol;
};

TEST_F(ProtocolFileTest, WritesTheExampleFilesByteForByte) {
    // Guards the literals themselves: without the s suffix they would stop at the first zero byte
    // and every comparison below would be meaningless.
    ASSERT_EQ(kTeamFile.size(), 38u);
    ASSERT_EQ(kEmptyFile.size(), 26u);
    ASSERT_TRUE(WriteProtocolFile(dir.File("team"), Team(), prompts));
    ASSERT_TRUE(WriteProtocolFile(dir.File("empty"), Protocol{}, prompts));
    EXPECT_EQ(ReadBytes(dir.File("team")), kTeamFile);
    EXPECT_EQ(ReadBytes(dir.File("empty")), kEmptyFile);
    // A successful write must not show any prompt.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ProtocolFileTest, ReadReplacesSlotsUpToTheSpareAndKeepsTheRest) {
    Protocol written = Team();
    // A non-Latin name checks that UTF-8 text survives the round trip unchanged.
    written.playerNames[1] = "Βασίλης";
    written.playerNames[2] = "spare";
    ASSERT_TRUE(WriteProtocolFile(dir.File("p"), written, prompts));
    // Slot 3 lies beyond what a two-player file holds; it must come back untouched, while slots 0
    // to 2 (playerCount plus the spare) are replaced.
    protocol.playerNames = {"x", "y", "z", "kept"};

    ASSERT_TRUE(ReadProtocolFile(dir.File("p"), protocol, *store, prompts));

    EXPECT_EQ(protocol.protocolName, "Team");
    EXPECT_EQ(protocol.protocolDistance, 20.0f);
    EXPECT_EQ(protocol.playerCount, 2);
    EXPECT_EQ(protocol.playerNames[1], "Βασίλης");
    EXPECT_EQ(protocol.playerNames[2], "spare");
    EXPECT_EQ(protocol.playerNames[3], "kept");
    // A good read also marks the player names in the store as valid.
    EXPECT_TRUE(store->playerNamesValid);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ProtocolFileTest, FullTableReadsBack) {
    Protocol full;
    // playerCount is kMaxPlayers, but every one of the kMaxEntries slots is named. The read must
    // return the last slot, so the spare slot is written even for a full table.
    full.playerCount = kMaxPlayers;
    for (int i = 0; i < kMaxEntries; ++i) {
        full.playerNames[i] = "P" + std::to_string(i);
    }
    ASSERT_TRUE(WriteProtocolFile(dir.File("full"), full, prompts));
    ASSERT_TRUE(ReadProtocolFile(dir.File("full"), protocol, *store, prompts));
    EXPECT_EQ(protocol.playerNames[kMaxEntries - 1], "P49");
}

TEST_F(ProtocolFileTest, RefusesOtherFilesAndCountsTheTableCannotHold) {
    // First 21 bytes of the empty file; the two count cases append their own four bytes after
    // them.
    const std::string count = kEmptyFile.substr(0, 21);
    const struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"letter case", "\x0FvivedOzoro_V1.1" + kEmptyFile.substr(16), kIncompatibleProtocol},
        {"one more character", "\x10VivedOzoro_V1.1x" + kEmptyFile.substr(16),
         kIncompatibleProtocol},
        {"one character less", "\x0EVivedOzoro_V1." + kEmptyFile.substr(16), kIncompatibleProtocol},
        {"data file", "\x18Tarvenic_VivedOzoro_V2.1" + std::string(32, '\0'),
         kIncompatibleProtocol},
        {"configuration file", "VivedOzoro_V1.1" + std::string(344, '\0'), kIncompatibleProtocol},
        {"count -1", count + "\xFF\xFF\xFF\xFF\x00"s, kIncompatibleProtocol},
        {"count 50", count + "\x32\x00\x00\x00"s + std::string(51, '\0'), kIncompatibleProtocol},
        {"missing", "", kErrorOpeningFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with no bytes writes nothing and reads a path that does not exist, so it gets
        // the open error instead of the format error.
        const std::string path = c.bytes.empty() ? dir.File("missing") : dir.File("p");
        if (!c.bytes.empty()) {
            WriteBytes(path, c.bytes);
        }
        // Reset before each case so the snapshot starts from the same known Protocol.
        protocol = Team();
        const std::string before = Snapshot();
        // A fresh recorder per case, so exactly one message per case can be compared.
        ScriptedPrompts shown;
        EXPECT_FALSE(ReadProtocolFile(path, protocol, *store, shown));
        EXPECT_EQ(shown.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ProtocolFileTest, FileCutShortAnywhereGivesTheEndOfFileReportAndChangesNothing) {
    // A non-default slot gives the snapshot something a partial read could overwrite.
    protocol.playerNames[5] = "old";
    const std::string before = Snapshot();
    // Every prefix from 0 to 37 bytes of the 38-byte file must fail with the same stop message
    // naming the file. No field read before the cut may reach protocol or store.
    for (size_t cut = 0; cut < kTeamFile.size(); ++cut) {
        SCOPED_TRACE(cut);
        WriteBytes(dir.File("team.zoradoru"), kTeamFile.substr(0, cut));
        ScriptedPrompts shown;
        ASSERT_FALSE(ReadProtocolFile(dir.File("team.zoradoru"), protocol, *store, shown));
        ASSERT_EQ(shown.shown, std::vector<std::string>{
                                   "An attempt was made to access team.zoradoru past its end."});
        ASSERT_EQ(shown.icons, std::vector<MessageIcon>{MessageIcon::kStop});
        ASSERT_EQ(Snapshot(), before);
    }
}

TEST_F(ProtocolFileTest, WriteFailureIsReportedAndNothingIsWritten) {
    Protocol overfull = Team();
    // A count of kMaxEntries exceeds what the table allows, so the write must fail before any file
    // is created; the other write fails because its folder cannot be opened.
    overfull.playerCount = kMaxEntries;
    EXPECT_FALSE(WriteProtocolFile("/nonexistent-folder/p.zoradoru", Team(), prompts));
    EXPECT_FALSE(WriteProtocolFile(dir.File("p"), overfull, prompts));
    EXPECT_EQ(prompts.shown, std::vector<std::string>(2, kFileSaveError));
    EXPECT_FALSE(std::filesystem::exists(dir.File("p")));
}

}  // namespace
}  // namespace kd
