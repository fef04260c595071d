// The players test dialog's protocol fields and Load protocol, without its window.
#include "measure/load_protocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "datafiles/protocol_file.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedPrompts;
using test::TempDir;

// Ties the three shown fields so EXPECT_EQ compares them as one tuple and ignores any other member
// of PerformDialogTexts.
auto Fields(const PerformDialogTexts& t) {
    return std::tie(t.protocolName, t.distance, t.playerCount);
}

Protocol Juniors() {
    Protocol protocol;
    protocol.protocolName = "Juniors";
    protocol.protocolDistance = 30.5f;
    protocol.playerCount = 3;
    protocol.playerNames = {"Ann", "Bo", "Cy"};
    return protocol;
}

class LoadProtocolTest : public testing::Test {
  protected:
    // Writes a readable protocol file and a copy with its second byte changed. The write uses its
    // own prompts, so the fixture's prompts start empty.
    void SetUp() override {
        ScriptedPrompts quiet;
        ASSERT_TRUE(WriteProtocolFile(dir.File("juniors.zoradoru"), Juniors(), quiet));
        std::string otherMagic = EncodeProtocolFile(Juniors());
        // Changing one byte near the start makes the loader reject the file as incompatible, not
        // fail to open it.
        otherMagic[1] = 'X';
        test::WriteBytes(dir.File("broken.zoradoru"), otherMagic);
    }

    bool Load() {
        // Passes the temporary folder as the folder the file dialog must open in.
        return LoadProtocol(dir.path().string(), protocol, *store, settings, prompts, files);
    }

    TempDir dir;
    Protocol protocol;
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    MemorySettings settings;
    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
};

TEST_F(LoadProtocolTest, ShowsNoProtocolUntilOneIsLoaded) {
    // The protocol passed in is not shown until the store says the player names are valid.
    const PerformDialogTexts none{"no protocol loaded", "0", "0"};
    EXPECT_EQ(Fields(ShownProtocol(Juniors(), *store)), Fields(none));

    store->playerNamesValid = true;
    const PerformDialogTexts juniors{"Juniors", "30.5", "3"};
    EXPECT_EQ(Fields(ShownProtocol(Juniors(), *store)), Fields(juniors));
}

TEST_F(LoadProtocolTest, AsksForAProtocolFileInTheProgramFolder) {
    // An empty answer is a cancelled dialog: Load fails without any prompt and marks nothing as
    // valid.
    files.answers = {std::nullopt};
    EXPECT_FALSE(Load());

    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(files.asked[0].save);
    const FileDialogRequest& request = files.asked[0].request;
    EXPECT_EQ(request.filter, "ZIZIV protocol Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(request.defaultExtension, ".zoradoru");
    EXPECT_EQ(request.initialFolder, dir.path().string());
    EXPECT_EQ(request.proposedName, "");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(store->playerNamesValid);
}

TEST_F(LoadProtocolTest, AFileThatCannotBeReadLeavesTheProtocolAsItWas) {
    // Two answers for two loads, used in order: the altered file gives kIncompatibleProtocol and
    // the missing one gives "Error opening file".
    files.answers = {dir.File("broken.zoradoru"), dir.File("missing.zoradoru")};
    EXPECT_FALSE(Load());
    EXPECT_FALSE(Load());

    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{kIncompatibleProtocol, "Error opening file"}));
    // After both failures the fixture's protocol still has the player count of 0 it was
    // constructed with.
    EXPECT_EQ(protocol.playerCount, 0);
    EXPECT_FALSE(store->playerNamesValid);
}

TEST_F(LoadProtocolTest, AReadableFileReplacesTheProtocolAndIsShown) {
    files.answers = {dir.File("juniors.zoradoru")};
    EXPECT_TRUE(Load());

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(store->playerNamesValid);
    EXPECT_EQ(protocol.playerNames[2], "Cy");
    EXPECT_EQ(ShownProtocol(protocol, *store).protocolName, "Juniors");
}

}  // namespace
}  // namespace kd
