/*
 * Serves the subject register on top of a SubjectRegisterModel, which holds the subjects and the
 * selection. It uses RegisterDialogs for the user's choices and Prompts for messages. Most calls
 * read model_.selected() and answer empty or null when nothing is selected. To find the subject of
 * a data path, it compares path components against the data root, first as written and then with
 * links resolved, and takes the component right below the root as the subject's folder name.
 */
#include "register/folder_subject_register.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace kd {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxProblemsShown = 10;

// The components of path as written (made absolute and normal) or, with
// resolved set, with symbolic links resolved as far as the path exists. Our
// folder names never hold "\", so a path with Windows separators still finds
// its subject.
std::vector<std::string> PathComponents(std::string path, bool resolved) {
    // Backslashes become slashes before parsing, so "data\anna\run.dat" splits into data, anna and
    // run.dat.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    fs::path full = fs::absolute(path, ec).lexically_normal();
    // On an error, absolute and weakly_canonical return an empty path. That yields no components,
    // which FolderBelow treats as no match.
    if (resolved && !ec) {
        full = fs::weakly_canonical(full, ec);
    }
    std::vector<std::string> components;
    for (const fs::path& component : full) {
        // A trailing separator leaves an empty last element, as in "/data/anna/". Skipping it lets
        // that path compare like "/data/anna".
        if (!component.empty()) {
            components.push_back(component.string());
        }
    }
    return components;
}

// The folder name right below root on the way to path, or nothing.
std::optional<std::string> FolderBelow(const std::string& root, const std::string& path,
                                       bool resolved) {
    const std::vector<std::string> rootParts = PathComponents(root, resolved);
    const std::vector<std::string> pathParts = PathComponents(path, resolved);
    // For example, root /data splits into "/" and "data", and path /data/anna/run.dat into four
    // parts. The first two match, so the answer is "anna". A path equal to the root has nothing
    // below it and gives nothing.
    if (pathParts.size() <= rootParts.size() ||
        !std::equal(rootParts.begin(), rootParts.end(), pathParts.begin())) {
        return std::nullopt;
    }
    return pathParts[rootParts.size()];
}

}  // namespace

void FolderSubjectRegister::Open(const std::string& dataRoot, const std::string&) {
    const std::vector<std::string> problems = model_.Load(dataRoot);
    if (problems.empty()) {
        return;
    }
    std::string message;
    // Joins at most kMaxProblemsShown problems, one per line. With 13 problems, 10 are shown,
    // followed by "... and 3 more".
    for (size_t i = 0; i < problems.size() && i < kMaxProblemsShown; ++i) {
        message += (message.empty() ? "" : "\n") + problems[i];
    }
    if (problems.size() > kMaxProblemsShown) {
        message += "\n... and " + std::to_string(problems.size() - kMaxProblemsShown) +
                   " more subject files were skipped.";
    }
    prompts_.ShowMessage(message);
}

void FolderSubjectRegister::SelectByDataFolder(const std::string& path) {
    // The selection is cleared first, so an empty path, an unloaded register or a path outside the
    // root leaves nothing selected.
    model_.ClearSelection();
    if (model_.dataRoot().empty() || path.empty()) {
        return;
    }
    // The comparison as written goes first. The resolved one is tried only when that finds no
    // folder or the model does not select it.
    for (const bool resolved : {false, true}) {
        const std::optional<std::string> folder = FolderBelow(model_.dataRoot(), path, resolved);
        if (folder && model_.Select(*folder)) {
            return;
        }
    }
}

bool FolderSubjectRegister::ChooseInDialog() {
    const std::optional<std::string> chosen = dialogs_.ChooseSubject(model_);
    // A cancelled dialog gives false, and a chosen id counts only if the model then selects it.
    return chosen && model_.Select(*chosen);
}

LoadSource FolderSubjectRegister::AskLoadSource() {
    const SubjectEntry* subject = model_.selected();
    const LoadSource answer =
        dialogs_.ChooseLoadSource(subject ? subject->description : std::string());
    if (answer == LoadSource::kCancelled) {
        return LoadSource::kCancelled;
    }
    // Even when the user picks the subject's folder, the answer becomes the data folder if no
    // subject is selected.
    return (answer == LoadSource::kSubjectFolder && subject) ? LoadSource::kSubjectFolder
                                                             : LoadSource::kDataFolder;
}

std::string FolderSubjectRegister::SelectedFolder() {
    const SubjectEntry* subject = model_.selected();
    return subject ? model_.FolderOf(subject->id) : std::string();
}

std::string FolderSubjectRegister::RunFolder(int32_t) {
    const SubjectEntry* subject = model_.selected();
    if (!subject) {
        return {};
    }
    std::string folder = model_.FolderOf(subject->id);
    std::error_code ec;
    // When the folder is not a directory, the subject is updated with its own unchanged record. A
    // failed update shows its error, and the folder path is returned either way.
    if (!fs::is_directory(folder, ec)) {
        const std::string id = subject->id;
        const SubjectChange restored = model_.Update(id, subject->record);
        if (!restored.ok()) {
            prompts_.ShowMessage(restored.error);
        }
    }
    return folder;
}

std::string FolderSubjectRegister::DescribeSelection() {
    const SubjectEntry* subject = model_.selected();
    return subject ? subject->description : std::string();
}

void FolderSubjectRegister::SelectByDescription(const std::string& description) {
    const auto& subjects = model_.subjects();
    const auto matches = [&description](const SubjectEntry& entry) {
        return entry.description == description;
    };
    // Selects only when exactly one description matches. With none, or with two subjects sharing
    // it, this call selects nothing.
    if (std::count_if(subjects.begin(), subjects.end(), matches) == 1) {
        model_.Select(std::find_if(subjects.begin(), subjects.end(), matches)->id);
    }
}

std::vector<SubjectListing> FolderSubjectRegister::ListSubjects() const {
    std::vector<SubjectListing> listing;
    for (const SubjectEntry& subject : model_.subjects()) {
        // Each listing pairs a subject's folder with its description, in the model's order.
        listing.push_back({model_.FolderOf(subject.id), subject.description});
    }
    return listing;
}

const SubjectRecord* FolderSubjectRegister::SelectedSubject() const {
    const SubjectEntry* subject = model_.selected();
    // The pointer points into the model's entry, not to a copy.
    return subject ? &subject->record : nullptr;
}

}  // namespace kd
