// The subject register: one folder per subject under the data root, each
// holding the subject's descriptor and data files.
//
// Choices the callers may rely on:
// - A path given to SelectByDataFolder selects the subject whose folder it lies
//   in, compared by path components as written and, failing that, with
//   symbolic links resolved; "\" counts as a separator. Any other path clears
//   the selection, so a file from elsewhere never takes over the previous
//   subject's description.
// - SelectByDescription selects the one subject whose description equals the
//   text exactly and leaves the text as it is; without such a subject the
//   selection stays empty.
// - AskLoadSource gives the subject's folder only while a subject is
//   selected; otherwise any answer but cancel becomes the data folder.
// - SelectedFolder and RunFolder give an empty folder while no subject is
//   selected. RunFolder gives the subject's folder whatever the start
//   time, recreating it with its descriptor when it has gone.
#pragma once

#include <string>

#include "base/prompts.h"
#include "register/register_dialogs.h"
#include "register/subject_register.h"
#include "register/subject_register_model.h"

namespace kd {

class FolderSubjectRegister : public SubjectRegister {
  public:
    FolderSubjectRegister(RegisterDialogs& dialogs, Prompts& prompts)
        : dialogs_(dialogs), prompts_(prompts) {}

    // Loads the subjects; descriptors that were skipped are shown in one message.
    void Open(const std::string& dataRoot, const std::string& application) override;
    void SelectByDataFolder(const std::string& path) override;
    bool HasSelection() override { return model_.selected() != nullptr; }
    bool ChooseInDialog() override;
    LoadSource AskLoadSource() override;
    std::string SelectedFolder() override;
    std::string RunFolder(int32_t startTime) override;
    std::string DescribeSelection() override;
    void SelectByDescription(const std::string& description) override;

    std::vector<SubjectListing> ListSubjects() const override;
    const SubjectRecord* SelectedSubject() const override;
    SubjectRegisterModel& model() { return model_; }

  private:
    RegisterDialogs& dialogs_;
    Prompts& prompts_;
    SubjectRegisterModel model_;
};

}  // namespace kd
