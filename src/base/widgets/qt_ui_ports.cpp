/*
 * Implements the prompts, file dialogs and file opener on Qt: message boxes titled with the
 * program's name, the common open and save dialogs, and the desktop's handler for a file. Each box
 * and dialog is parented on whatever widget the stored pointer reference holds at the moment it is
 * shown. Text goes in as UTF-8, and chosen paths come back with native separators.
 */
#include "base/widgets/qt_ui_ports.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "base/program_name.h"

namespace kd {

namespace {

const QString kBoxTitle = QString::fromLatin1(kProgramName);

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text);
}

// With a proposed name the dialog starts on that file inside the folder, otherwise on the folder
// alone: folder "/data" and name "a.gate" give "/data/a.gate".
QString StartPath(const FileDialogRequest& request) {
    if (request.proposedName.empty()) {
        return FromUtf8(request.initialFolder);
    }
    return QDir(FromUtf8(request.initialFolder)).filePath(FromUtf8(request.proposedName));
}

}  // namespace

// Keeps what comes before the first bar; a filter without a bar is taken whole.
QString QtNameFilter(const std::string& filter) {
    const auto bar = filter.find('|');
    return FromUtf8(bar == std::string::npos ? filter : filter.substr(0, bar));
}

void QtPrompts::ShowMessage(const std::string& text, MessageIcon icon) {
    // Only the stop icon gives a critical box; any other icon shows a warning.
    QMessageBox box(icon == MessageIcon::kStop ? QMessageBox::Critical : QMessageBox::Warning,
                    kBoxTitle, FromUtf8(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtPrompts::AskYesNo(const std::string& question) {
    return QMessageBox::question(parent_, kBoxTitle, FromUtf8(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Reply QtPrompts::AskYesNoCancel(const std::string& question) {
    // Cancel is the default button, and any result other than Yes or No falls to Cancel.
    switch (QMessageBox::question(parent_, kBoxTitle, FromUtf8(question),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Reply::kYes;
        case QMessageBox::No:
            return Reply::kNo;
        default:
            return Reply::kCancel;
    }
}

std::optional<std::string> QtFileDialogs::AskOpenFileName(const FileDialogRequest& request) {
    const QString path = QFileDialog::getOpenFileName(parent_, QString(), StartPath(request),
                                                      QtNameFilter(request.filter));
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(path).toStdString();
}

std::optional<std::string> QtFileDialogs::AskSaveFileName(const FileDialogRequest& request) {
    // The commands ask before they overwrite, so the dialog must not.
    QString path = QFileDialog::getSaveFileName(parent_, QString(), StartPath(request),
                                                QtNameFilter(request.filter), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The extension is added only when the chosen name has none: with ".gate" as default, "run"
    // becomes "run.gate" while "run.txt" stays as it is.
    if (!request.defaultExtension.empty() && QFileInfo(path).suffix().isEmpty()) {
        path += FromUtf8(request.defaultExtension);
    }
    return QDir::toNativeSeparators(path).toStdString();
}

bool DesktopFileOpener::OpenWithDefaultProgram(const std::string& path) {
    // True when the desktop accepted the file's URL; what the opened program then does is not
    // checked.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(path)));
}

}  // namespace kd
