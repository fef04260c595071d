#include "register/folder_subject_register.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kd {

namespace fs = std::filesystem;

namespace {

// The components of path made absolute and normal, symbolic links resolved
// as far as the path exists. Our folder names never hold "\", so a path
// written with Windows separators still finds its subject.
std::vector<std::string> PathComponents(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) {
        resolved = fs::path(path).lexically_normal();
    }
    std::vector<std::string> components;
    for (const fs::path& component : resolved) {
        if (!component.empty()) {
            components.push_back(component.string());
        }
    }
    return components;
}

}  // namespace

void FolderSubjectRegister::RostraInicA(const std::string& dataRoot, const std::string&) {
    const std::vector<std::string> problems = model_.Load(dataRoot);
    if (problems.empty()) {
        return;
    }
    std::string message;
    for (const std::string& problem : problems) {
        message += (message.empty() ? "" : "\n") + problem;
    }
    prompts_.ShowMessage(message);
}

void FolderSubjectRegister::RostraPodlaDatA(const std::string& path) {
    const std::vector<std::string> root = PathComponents(model_.dataRoot());
    const std::vector<std::string> inside = PathComponents(path);
    model_.ClearSelection();
    if (model_.dataRoot().empty() || inside.size() <= root.size() ||
        !std::equal(root.begin(), root.end(), inside.begin())) {
        return;
    }
    model_.Select(inside[root.size()]);
}

bool FolderSubjectRegister::RostraSubjectDialog() {
    const std::optional<std::string> chosen = dialogs_.ChooseSubject(model_);
    return chosen && model_.Select(*chosen);
}

int FolderSubjectRegister::RostraLoadDialog() {
    const SubjectEntry* subject = model_.selected();
    const int answer = dialogs_.ChooseLoadSource(subject ? subject->description : std::string());
    if (answer == kLoadCancelled) {
        return kLoadCancelled;
    }
    return (answer == kLoadFromSubjectFolder && subject) ? kLoadFromSubjectFolder
                                                         : kLoadFromDataFolder;
}

void FolderSubjectRegister::RostraDirA(std::string& folder) {
    const SubjectEntry* subject = model_.selected();
    folder = subject ? model_.FolderOf(subject->id) : std::string();
}

void FolderSubjectRegister::RostraDataNameA(int32_t, std::string& folder) {
    const SubjectEntry* subject = model_.selected();
    if (!subject) {
        folder.clear();
        return;
    }
    folder = model_.FolderOf(subject->id);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        const std::string id = subject->id;
        const SubjectChange restored = model_.Update(id, subject->record);
        if (!restored.ok()) {
            prompts_.ShowMessage(restored.error);
        }
    }
}

void FolderSubjectRegister::RostraNaplnSDA(std::string& subjectName) {
    if (const SubjectEntry* subject = model_.selected()) {
        subjectName = subject->description;
    }
}

void FolderSubjectRegister::RostraKonvertSDA(std::string& subjectName) {
    const auto& subjects = model_.subjects();
    const auto matches = [&subjectName](const SubjectEntry& entry) {
        return entry.description == subjectName;
    };
    if (std::count_if(subjects.begin(), subjects.end(), matches) == 1) {
        model_.Select(std::find_if(subjects.begin(), subjects.end(), matches)->id);
    }
}

const SubjectRecord* FolderSubjectRegister::SelectedSubject() const {
    const SubjectEntry* subject = model_.selected();
    return subject ? &subject->record : nullptr;
}

}  // namespace kd
