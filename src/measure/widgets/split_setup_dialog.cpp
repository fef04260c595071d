/*
 * Edits the start configuration and the split distances of a TestSetup. A SplitDialogState opened
 * from setup.startConfig drives the dialog: each combo index change goes through
 * SelectStartConfiguration, which updates the state, then enables or disables the first distance
 * and sets the hint. accept collects every distance text and lets AcceptSplitDialog check them
 * against the state and write the setup, marking the failing field on error.
 */
#include "measure/widgets/split_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "base/widgets/dialog_buttons.h"

namespace kd {

namespace {

// One label per distance row, sized by kSplitDistanceFields so labels and edits always match in
// count.
constexpr std::array<const char*, kSplitDistanceFields.size()> kDistanceLabels{
    "Start position - Photocell No I ",    "Photocell No I - Photocell No II",
    "Photocell No II - Photocell No III ", "Photocell No III - Photocell No IV ",
    "Photocell No IV - Photocell No V ",   "Photocell No V - Photocell No VI ",
};

// Copies by pointer and length, since a string_view need not end in a null character.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SplitSetupDialog::SplitSetupDialog(TestSetup& setup, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      prompts_(prompts),
      state_(OpenSplitDialog(setup.startConfig)),
      startConfiguration_(new QComboBox(this)),
      hint_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Split options"));
    startConfiguration_->setObjectName(QStringLiteral("startConfiguration"));
    hint_->setObjectName(QStringLiteral("startBlockHint"));
    for (std::string_view name : kStartConfigurationNames) {
        startConfiguration_->addItem(FromView(name));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Start configuration: ")), 0, 0);
    grid->addWidget(startConfiguration_, 0, 1);
    grid->addWidget(hint_, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Split distances (m)")), 2, 0, 1, 2);
    // Row i gets an edit named distance1, distance2 and so on, filled from splitDistance[i] and
    // registered under kSplitDistanceFields[i]; grid rows start at 3, below the combo, hint and
    // heading.
    for (size_t i = 0; i < distances_.size(); ++i) {
        const std::string objectName = "distance" + std::to_string(i + 1);
        distances_[i] = NamedEdit(objectName.c_str(), this);
        distances_[i]->setText(QString::fromStdString(FormatFieldNumber(setup_.splitDistance[i])));
        edits_[kSplitDistanceFields[i]] = distances_[i];
        const int row = 3 + static_cast<int>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(kDistanceLabels[i])), row, 0);
        grid->addWidget(distances_[i], row, 1);
    }

    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Click OK to activate system")));
    layout->addWidget(buttons);

    // The index is set before the signal is connected, so this change is not handled; the direct
    // call after it brings the first field and hint in line with the opening state.
    startConfiguration_->setCurrentIndex(state_.listIndex);
    SelectStartConfiguration(state_.listIndex);
    connect(startConfiguration_, &QComboBox::currentIndexChanged, this,
            &SplitSetupDialog::SelectStartConfiguration);
}

void SplitSetupDialog::SelectStartConfiguration(int listIndex) {
    // The qualified name calls the free function, not this member, which would recurse.
    kd::SelectStartConfiguration(state_, listIndex);
    distances_[0]->setEnabled(state_.startFieldEnabled);
    hint_->setText(QString::fromStdString(state_.hint));
}

void SplitSetupDialog::accept() {
    std::array<std::string, kSplitDistanceFields.size()> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = distances_[i]->text().toStdString();
    }
    if (const auto error = AcceptSplitDialog(state_, texts, setup_)) {
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
