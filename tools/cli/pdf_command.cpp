// pdf: the printed page of a data file's digital or graph report, written as
// a PDF without a window.
#include <CLI/CLI.hpp>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>

#include "app/app_state.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "data_file_reading.h"
#include "datafiles/athlete_name.h"
#include "datafiles/file_messages.h"
#include "reports/report_commands.h"
#include "reports/report_fill.h"
#include "reports/widgets/report_page_output.h"

namespace kd::cli {

namespace {

constexpr const char* kPdfUsage =
    "kelvo-davod-cli pdf FILE OUT [--graph]\n\n"
    "Writes the printed page of a data file's digital report (.gate, .gate2 or .gate3), or\n"
    "with --graph of its graph report, to OUT ('-' for standard output) as a one-page PDF,\n"
    "as Export PDF does.";

// Fonts and painting need a GUI application; without a display Qt draws offscreen.
class GuiForPainting {
  public:
    // An existing application is reused. The offscreen platform is set only when QT_QPA_PLATFORM
    // is unset or empty, so a platform the user chose is kept.
    GuiForPainting() {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Created only when none exists, so destruction ends only an application made here.
        app_.emplace(argc_, argv_);
    }

  private:
    // QGuiApplication keeps a reference to argc and to argv. Declared before app_, these are built
    // before it and destroyed after it.
    char name_[16] = "kelvo-davod-cli";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::optional<QGuiApplication> app_;
};

// Qt writes a PDF only to a file: one in a private temporary folder, copied out.
int WritePdfToOutput(AppState& state, Streams streams) {
    // The temporary folder and the page in it are removed when this goes out of scope, after the
    // bytes are copied out.
    const QTemporaryDir folder;
    const QString path = folder.filePath("page.pdf");
    QFile page(path);
    // Fails on the first of three steps: no folder, no PDF written, or the page not readable. The
    // message shows the folder's error only when the folder itself failed.
    if (!folder.isValid() || !WriteReportPdf(path.toStdString(), state.Reports()) ||
        !page.open(QIODevice::ReadOnly)) {
        streams.err << CommandPrefix("pdf") << "standard output: " << kFileSaveError << " ("
                    << (folder.isValid() ? page.errorString() : folder.errorString()).toStdString()
                    << ")\n";
        return kExitFailure;
    }
    const QByteArray bytes = page.readAll();
    // Written as raw bytes, since a PDF is binary.
    streams.out.write(bytes.constData(), bytes.size());
    return kExitSuccess;
}

struct PdfArguments {
    bool graph = false;
    std::vector<std::string> positionals;
};

int WritePdf(const CLI::App& command, const PdfArguments& arguments, Streams streams) {
    const std::vector<std::string>& paths = arguments.positionals;
    // Exactly FILE and OUT.
    if (paths.size() != 2) {
        return ReportUsageError(command, "wrong number of arguments", streams);
    }
    // The format comes from the extension alone, before anything is read.
    const DataFileFormat* format = FormatOfPath(paths[0]);
    if (format == nullptr) {
        return ReportUsageError(command, kDataFileExtensionError, streams);
    }
    // Checked before the read, so a bad OUT costs no reading.
    if (!CheckOutput("pdf", paths[0], paths[1], streams.err)) {
        return kExitFailure;
    }
    auto state = std::make_unique<AppState>();
    if (!ReadTestFile("pdf", *format, paths[0],
                      {state->store, state->subject, state->currentProtocol}, streams.err)) {
        return kExitFailure;
    }
    if (arguments.graph) {
        if (!GraphAvailable(state->store)) {
            streams.err << "kelvo-davod-cli pdf: a special shuttle has no graph report\n";
            return kExitFailure;
        }
        state->viewMode = ViewMode::kGraph;
        FillGraphReport(state->report, state->store, state->currentProtocol);
    } else {
        state->viewMode = ViewMode::kDigital;
        FillDigitalReport(state->report, state->store, state->currentProtocol,
                          AthleteNameUtf8(state->store.specialShuttleActive));
    }
    // Qt is started only after every check and the read have passed. The application lives until
    // return, covering both ways of writing.
    const GuiForPainting gui;
    if (paths[1] == kStandardOutput) {
        return WritePdfToOutput(*state, streams);
    }
    if (!WriteReportPdf(paths[1], state->Reports())) {
        // A cause is sought only after the write fails; an empty cause leaves out the parentheses.
        const std::string cause = WriteProblem(paths[1]);
        streams.err << CommandPrefix("pdf") << paths[1] << ": " << kFileSaveError
                    << (cause.empty() ? "" : " (" + cause + ")") << "\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

CommandRun DefinePdfCommand(CLI::App& command) {
    SetHelp(command, kPdfUsage);
    // Shared with the returned function, so the values CLI11 parses into stay alive after this
    // returns and are read when the command runs.
    auto arguments = std::make_shared<PdfArguments>();
    command.add_flag("--graph", arguments->graph,
                     "the graph report's page instead of the digital report's");
    command.add_option("positionals", arguments->positionals);
    return
        [&command, arguments](Streams streams) { return WritePdf(command, *arguments, streams); };
}

}  // namespace kd::cli
