/*
 * Edits the athlete name, shuttle count and two distances of the special shuttle, working on a
 * ResultsStore. The constructor takes its opening texts from OpenSpecialShuttleDialog, given
 * store_.specialShuttleSetup and the passed athlete name. accept gathers the four current texts
 * into SpecialShuttleDialogTexts and hands them with the store to AcceptSpecialShuttleDialog. A
 * returned error is shown on its field through edits_ and keeps the dialog open.
 */
#include "measure/widgets/special_shuttle_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "base/widgets/dialog_validation.h"
#include "datafiles/athlete_name.h"
#include "measure/setup_dialog_rules.h"

namespace kd {

SpecialShuttleDialog::SpecialShuttleDialog(ResultsStore& store, const std::string& athleteName,
                                           Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      store_(store),
      prompts_(prompts),
      name_(NamedEdit("name", this)),
      shuttleCount_(NamedEdit("shuttleCount", this)),
      distanceI_(NamedEdit("distanceI", this)),
      distanceII_(NamedEdit("distanceII", this)),
      edits_{{SpecialShuttleField::kAthleteName, name_},
             {SpecialShuttleField::kShuttleCount, shuttleCount_},
             {SpecialShuttleField::kDistanceI, distanceI_},
             {SpecialShuttleField::kDistanceII, distanceII_}} {
    setWindowTitle(QStringLiteral("Shuttle (Zivedi)"));
    // The name edit's typed length is limited to kMaxAthleteNameLength, converted to the int the
    // widget call takes.
    LimitTypedLength(name_, static_cast<int>(kMaxAthleteNameLength));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name: "), name_);
    form->addRow(QStringLiteral("No of shuttels:"), shuttleCount_);
    form->addRow(QStringLiteral("Shuttle distance I: "), distanceI_);
    form->addRow(QStringLiteral("Shuttle distance II: "), distanceII_);
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    // The four texts arrive already formatted, so the edits are filled without any number
    // conversion here.
    const SpecialShuttleDialogTexts texts =
        OpenSpecialShuttleDialog(store_.specialShuttleSetup, athleteName);
    name_->setText(QString::fromStdString(texts.athleteName));
    shuttleCount_->setText(QString::fromStdString(texts.shuttleCount));
    distanceI_->setText(QString::fromStdString(texts.distanceI));
    distanceII_->setText(QString::fromStdString(texts.distanceII));
    name_->setFocus();
}

void SpecialShuttleDialog::accept() {
    // The braces fill the struct by position, so this order has to follow the declaration order of
    // its members: the constructor reads them by name and would not show a mismatch.
    const SpecialShuttleDialogTexts texts{
        name_->text().toStdString(), shuttleCount_->text().toStdString(),
        distanceI_->text().toStdString(), distanceII_->text().toStdString()};
    if (const auto error = AcceptSpecialShuttleDialog(texts, store_)) {
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
