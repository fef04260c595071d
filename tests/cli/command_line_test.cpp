/*
 * Runs the command-line program through RunCli and checks its exit code, standard output and
 * standard error for argument mistakes, help and version requests, and option values. A usage
 * mistake names the first problem in one line, followed by a hint to the matching help; it exits
 * with kExitUsage and writes nothing to standard output. Help and version are decided in the order
 * they appear. Help is answered after the grammar is checked but before the values are.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"

namespace kd::cli {
namespace {

using test::CliResult;
using test::RunCli;

// The opening two lines of the top-level help, which other checks match as a prefix.
const std::string kTopUsage =
    "usage: kelvo-davod-cli COMMAND [ARGS...]\n"
    "       kelvo-davod-cli --help | --version\n";

// Mistakes in the grammar of a command line are named in one line, with a
// pointer to the command's help instead of the help itself.
TEST(CommandLine, NamesTheFirstMistakeInTheArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case names the earliest mistake. When --bogus comes before a --mode that lacks its
    // value, or before --help, the unknown option wins. --version exists only at the top level,
    // and a flag given a value with = is refused.
    const std::vector<Case> cases{
        {{"decode", "--mode"}, "kelvo-davod-cli decode: option --mode needs a value\n"},
        {{"decode", "--mode", "0", "--bogus=1", "-"},
         "kelvo-davod-cli decode: unknown option --bogus\n"},
        {{"decode", "--bogus", "--mode"}, "kelvo-davod-cli decode: unknown option --bogus\n"},
        {{"decode", "--bogus", "--help"}, "kelvo-davod-cli decode: unknown option --bogus\n"},
        {{"decode", "--version"}, "kelvo-davod-cli decode: unknown option --version\n"},
        {{"report", "a.gate", "-x"}, "kelvo-davod-cli report: unknown option -x\n"},
        {{"profile", "a.gate", "--json=yes"},
         "kelvo-davod-cli profile: option --json takes no value\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.code, kExitUsage) << testing::PrintToString(c.args);
        // Every usage error ends with a hint that names the command's own help.
        EXPECT_EQ(result.err, c.err + "Try 'kelvo-davod-cli " + c.args[0] + " --help'.\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(CommandLine, AnythingButACommandFirstIsAnUnknownCommand) {
    // An unknown word, an option or "--" in first place is quoted back as the unknown command,
    // even when --help follows, and the hint points to the top-level help.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"frobnicate", "--help"}, {"--bogus", "decode"}, {"-x"}, {"--", "decode"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, kExitUsage);
        EXPECT_EQ(result.err, "kelvo-davod-cli: unknown command '" + args[0] +
                                  "'\nTry 'kelvo-davod-cli --help'.\n");
        EXPECT_EQ(result.out, "");
    }
    const CliResult none = RunCli({});
    EXPECT_EQ(none.code, kExitUsage);
    // With no arguments, the top-level help goes to standard error and the exit code is a usage
    // error.
    EXPECT_EQ(none.err, RunCli({"--help"}).out);
}

TEST(CommandLine, TheFirstOfHelpAndVersionWins) {
    // --version before --help prints just the version, while -h before --version prints the
    // top-level help.
    EXPECT_EQ(RunCli({"--version", "--help"}).out, RunCli({"--version"}).out);
    EXPECT_EQ(RunCli({"-h", "--version"}).out.rfind(kTopUsage, 0), 0u);
}

TEST(CommandLine, HelpListsTheCommandsOrTheCommandsOptions) {
    const std::string top = RunCli({"--help"}).out;
    // The top-level help starts with the usage, a blank line and the commands with their
    // descriptions, has no options section, and ends with the hint about per-command help.
    EXPECT_EQ(
        top.rfind(kTopUsage + "\ncommands:\n"
                              "  decode\n"
                              "      decode a raw status-byte stream into times, printed as JSON\n"
                              "  report\n",
                  0),
        0u)
        << top;
    EXPECT_EQ(top.find("options:"), std::string::npos);
    const std::string hint = "\nkelvo-davod-cli COMMAND --help describes a command.\n";
    EXPECT_EQ(top.substr(top.size() - hint.size()), hint);

    EXPECT_EQ(RunCli({"report", "--help"}).out,
              "usage: kelvo-davod-cli report FILE\n\n"
              "Prints the digital report of a data file (.gate, .gate2 or .gate3): one line a "
              "row,\nits cells as the report list holds them, separated by tabs.\n");
    EXPECT_EQ(RunCli({"report", "-h"}).out, RunCli({"report", "--help"}).out);
    const std::string profile = RunCli({"profile", "--help"}).out;
    // Each option in a command's help is indented two spaces, with its description on the next
    // line indented six.
    EXPECT_NE(profile.find("force-velocity profile.\n\noptions:\n"
                           "  --time-correction S\n"
                           "      seconds added to every time before the fit, -1 to 1 (default 0)\n"
                           "  --mass KG\n"),
              std::string::npos)
        << profile;
    // --json is the last option listed, and nothing follows its description.
    EXPECT_EQ(profile.substr(profile.rfind("  --json\n")),
              "  --json\n      print one JSON object; a missing force part is explained on "
              "standard error\n");
}

// Help comes after the grammar is checked and before the values are.
TEST(CommandLine, HelpWinsOverWrongValuesAndMissingArguments) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"decode", "--mode", "9", "--help"}, {"profile", "--help"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, kExitSuccess);
        EXPECT_EQ(result.out, RunCli({args[0], "--help"}).out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(CommandLine, ValuesAreTakenAsGiven) {
    // The last of a repeated option counts.
    EXPECT_EQ(RunCli({"decode", "--mode", "9", "--mode", "0", "-"}).code, kExitSuccess);
    // A value that looks like an option is still the value.
    const CliResult optionLike = RunCli({"decode", "--mode", "--expected", "-"});
    // --mode takes the next word whatever it looks like, so --expected is judged as a number and
    // refused.
    EXPECT_EQ(optionLike.err,
              "kelvo-davod-cli decode: --mode takes a whole number from 0 to 5\n"
              "Try 'kelvo-davod-cli decode --help'.\n");
    // After "--" an argument is positional even when it looks like an option.
    const CliResult ended = RunCli({"decode", "--mode", "0", "--", "--help"});
    // Failing to open the file named --help gives kExitFailure, not a usage error.
    EXPECT_EQ(ended.code, kExitFailure);
    EXPECT_EQ(ended.err,
              "kelvo-davod-cli decode: --help: Error opening file (No such file or directory)\n");
}

}  // namespace
}  // namespace kd::cli
