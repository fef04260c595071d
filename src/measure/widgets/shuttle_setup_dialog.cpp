/*
 * Edits the shuttle distance and segment count of a TestSetup in a two-row form with OK and
 * Cancel. The constructor fills both edits from the setup. accept passes their texts and the setup
 * to AcceptShuttleDialog and closes only when it returns no error; otherwise ShowFieldError marks
 * the named field through edits_.
 */
#include "measure/widgets/shuttle_setup_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "measure/setup_dialog_rules.h"

namespace kd {

ShuttleSetupDialog::ShuttleSetupDialog(TestSetup& setup, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      prompts_(prompts),
      distance_(NamedEdit("shuttleDistance", this)),
      segments_(NamedEdit("segments", this)),
      edits_{{ShuttleField::kDistance, distance_}, {ShuttleField::kSegments, segments_}} {
    setWindowTitle(QStringLiteral("Shuttle options"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Shuttle Distance (m):"), distance_);
    form->addRow(QStringLiteral("Number of segment (#):"), segments_);
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    distance_->setText(QString::fromStdString(FormatFieldNumber(setup_.shuttleDistance)));
    segments_->setText(QString::number(setup_.shuttleSegments));
}

void ShuttleSetupDialog::accept() {
    if (const auto error = AcceptShuttleDialog(distance_->text().toStdString(),
                                               segments_->text().toStdString(), setup_)) {
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
