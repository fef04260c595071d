/*
 * Checks ChooseUnit, which turns a unit setting string into a description and a factory for the
 * driver, or fails with an error message. The fixture keeps a temporary folder for scenario and
 * recording files, a results store and the last error. Each valid setting must give the same
 * description on the choice and on the driver its factory builds. Each unusable setting must fail
 * with a message that begins with the expected text, instead of falling back to another unit. The
 * simulated unit must record the bit mode that a real DeviceLink setup sends it.
 */
#include "link/unit_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

class UnitChoiceTest : public testing::Test {
  protected:
    // Clears the previous error first, so each case sees only the message its own setting
    // produced.
    std::optional<UnitChoice> Choose(const std::string& setting) {
        error_.clear();
        return ChooseUnit(setting, *store_, error_);
    }

    test::TempDir dir_;
    std::unique_ptr<ResultsStore> store_ = std::make_unique<ResultsStore>();
    std::string error_;
};

TEST_F(UnitChoiceTest, EachSettingNamesItsUnitAndSaysWhenItIsNotReal) {
    // A one-line scenario the simulator accepts and a recording of 100 clear bytes, for the two
    // settings that read a file.
    test::WriteBytes(dir_.File("run.scenario"), "500 microphone 20\n");
    test::WriteBytes(dir_.File("run.stream"), std::string(100, '\0'));
    const struct {
        std::string setting;
        std::string description;
    } cases[] = {
        {"", "Timing unit on USB"},
        {"ftdi", "Timing unit on USB"},
        {"simulator", "Simulated timing unit (built-in runs)"},
        {"simulator:" + dir_.File("run.scenario"),
         "Simulated timing unit (scenario " + dir_.File("run.scenario") + ")"},
        {"replay:" + dir_.File("run.stream"),
         "Replayed timing unit (recording " + dir_.File("run.stream") + ")"},
    };
    // Each description is checked twice, on the choice and on the driver built by its factory, and
    // the two must agree.
    for (const auto& c : cases) {
        const auto choice = Choose(c.setting);
        ASSERT_TRUE(choice) << c.setting << ": " << error_;
        EXPECT_EQ(choice->description, c.description);
        const auto driver = choice->factory();
        ASSERT_TRUE(driver);
        EXPECT_EQ(driver->Describe(), c.description);
    }
}

TEST_F(UnitChoiceTest, ASettingThatCannotBeUsedIsAnErrorNeverAFallBack) {
    test::WriteBytes(dir_.File("bad.scenario"), "500 microphone\n");
    const struct {
        std::string setting;
        std::string error;
    } cases[] = {
        {"simulated",
         "KELVO_DAVOD_UNIT: unknown unit 'simulated'; use ftdi, simulator, "
         "simulator:FILE or replay:FILE"},
        {"FTDI", "KELVO_DAVOD_UNIT: unknown unit 'FTDI'"},
        {"simulator:", "KELVO_DAVOD_UNIT: simulator: needs a scenario FILE"},
        {"replay:", "KELVO_DAVOD_UNIT: replay: needs a recorded FILE"},
        {"simulator:" + dir_.File("missing"), "KELVO_DAVOD_UNIT: scenario file '"},
        {"simulator:" + dir_.File("bad.scenario"),
         "KELVO_DAVOD_UNIT: scenario file '" + dir_.File("bad.scenario") + "', line 1: "},
        {"replay:" + dir_.File("missing"),
         "KELVO_DAVOD_UNIT: cannot read the recording '" + dir_.File("missing") + "'"},
        {"replay:" + dir_.path().string(), "KELVO_DAVOD_UNIT: cannot read the recording"},
    };
    // rfind at position 0 only checks that the error begins with the expected text, so the rest of
    // the message, such as why a file could not be read, is not pinned.
    for (const auto& c : cases) {
        EXPECT_FALSE(Choose(c.setting)) << c.setting;
        EXPECT_EQ(error_.rfind(c.error, 0), 0u) << c.setting << " gave " << error_;
    }
}

TEST_F(UnitChoiceTest, TheSimulatedUnitRecordsTheSensitivityItIsSent) {
    const auto choice = Choose("simulator");
    ASSERT_TRUE(choice);
    TimingDecoder decoder(*store_);
    DeviceLink link(decoder, choice->factory);
    ASSERT_TRUE(link.LinkOpenForSetup());
    EXPECT_TRUE(link.LinkSendSensitivity(7));
    link.LinkCloseSetup();
    // After LinkSendSensitivity(7), the simulated unit must have been put in the CBUS bit mode
    // with this mask.
    EXPECT_EQ(choice->simulatorRecord->bitModeMask.load(), 247);
    EXPECT_EQ(choice->simulatorRecord->bitMode.load(), kCbusBitMode);
}

}  // namespace
}  // namespace kd
