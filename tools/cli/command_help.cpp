/*
 * Gives CLI11 applications this tool's help layout and usage-error text. SetHelp installs
 * HelpLayout as an app's formatter, HelpOf asks that formatter for one app's help, and
 * ReportUsageError prints a one-line error followed by a hint to run --help. HelpLayout sets aside
 * CLI11's own usage line and writes the usage it was given, then the subcommands, the options and
 * the footer.
 */
#include "command_help.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <sstream>

namespace kd::cli {

namespace {

class HelpLayout : public CLI::FormatterBase {
  public:
    explicit HelpLayout(std::string usage) : usage_(std::move(usage)) {}

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        std::ostringstream text;
        text << "usage: " << usage_ << "\n";
        // All the commands, not only the one parsed.
        const auto commands = app->get_subcommands([](const CLI::App*) { return true; });
        if (!commands.empty()) {
            text << "\ncommands:\n";
        }
        for (const CLI::App* command : commands) {
            Entry(text, command->get_name(), command->get_description());
        }
        // Positionals are left out, and so are options placed in the empty group and the app's own
        // help option, so they never appear under options.
        const auto options = app->get_options([app](const CLI::Option* option) {
            return option->nonpositional() && !option->get_group().empty() &&
                   option != app->get_help_ptr();
        });
        if (!options.empty()) {
            text << "\noptions:\n";
        }
        for (const CLI::Option* option : options) {
            // An option that takes a value shows its name: "--mode M".
            const std::string value =
                option->get_expected_max() != 0 ? " " + option->get_type_name() : "";
            Entry(text, option->get_name() + value, option->get_description());
        }
        if (!app->get_footer().empty()) {
            text << "\n" << app->get_footer() << "\n";
        }
        return text.str();
    }

  private:
    static void Entry(std::ostream& text, const std::string& name, const std::string& description) {
        text << "  " << name << "\n      " << description << "\n";
    }

    std::string usage_;
};

}  // namespace

void SetHelp(CLI::App& app, std::string usage) {
    app.formatter(std::make_shared<HelpLayout>(std::move(usage)));
}

std::string HelpOf(const CLI::App& app) {
    return app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
}

std::string HelpHint(const std::string& command) {
    // HelpHint("") gives "Try 'kelvo-davod-cli --help'.", and HelpHint("report") gives "Try
    // 'kelvo-davod-cli report --help'.".
    return "Try 'kelvo-davod-cli " + (command.empty() ? "" : command + " ") + "--help'.\n";
}

int ReportUsageError(const CLI::App& command, const std::string& error, Streams streams) {
    streams.err << "kelvo-davod-cli " << command.get_name() << ": " << error << "\n"
                << HelpHint(command.get_name());
    return kExitUsage;
}

}  // namespace kd::cli
