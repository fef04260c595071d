// pdf: the printed page of a data file's digital or graph report, written as
// a PDF without a window.
#include <QGuiApplication>
#include <memory>
#include <optional>
#include <ostream>

#include "app/app_state.h"
#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "app/file_commands.h"
#include "data_file_reading.h"
#include "datafiles/athlete_name.h"
#include "reports/report_commands.h"
#include "reports/report_fill.h"
#include "reports/report_page_output.h"

namespace kd::cli {

namespace {

constexpr const char* kUsage =
    "kelvo-davod-cli pdf FILE OUT [--graph]\n\n"
    "Writes the printed page of a data file's digital report (.gate, .gate2 or .gate3), or\n"
    "with --graph of its graph report, to OUT as a one-page PDF, as Export PDF does.";

// Fonts and painting need a GUI application; without a display Qt draws offscreen.
class GuiForPainting {
  public:
    GuiForPainting() {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_.emplace(argc_, argv_);
    }

  private:
    char name_[16] = "kelvo-davod-cli";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::optional<QGuiApplication> app_;
};

}  // namespace

int RunPdfCommand(std::span<const std::string> args, Streams streams) {
    ArgumentParser parser(kUsage);
    parser.AddFlag("graph", "the graph report's page instead of the digital report's");
    if (const auto exit = ParseCommandArguments(parser, "pdf", args, streams)) {
        return *exit;
    }
    const std::vector<std::string>& paths = parser.Positionals();
    if (paths.size() != 2) {
        return ReportUsageError(parser, "pdf", "wrong number of arguments", streams);
    }
    const DataFileFormat* format = FormatOfPath(paths[0]);
    if (format == nullptr) {
        return ReportUsageError(parser, "pdf", kDataFileExtensionError, streams);
    }
    auto state = std::make_unique<AppState>();
    ErrorStreamPrompts prompts(streams.err);
    if (!LoadDataFile(*format, paths[0], {state->store, state->subject, state->currentProtocol}, prompts)) {
        return kExitFailure;
    }
    if (parser.Flag("graph")) {
        if (!GraphAvailable(state->store)) {
            streams.err << "kelvo-davod-cli pdf: a special shuttle has no graph report\n";
            return kExitFailure;
        }
        state->viewMode = kViewGraph;
        FillGraphReport(state->report, state->store, state->currentProtocol);
    } else {
        state->viewMode = kViewDigital;
        FillDigitalReport(state->report, state->store, state->currentProtocol,
                          AthleteNameUtf8(state->store.specialShuttleActive));
    }
    const GuiForPainting gui;
    if (!WriteReportPdf(paths[1], state->Reports())) {
        streams.err << "kelvo-davod-cli pdf: cannot write " << paths[1] << "\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace kd::cli
