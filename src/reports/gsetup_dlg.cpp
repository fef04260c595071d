/*
 * The Qt window for the graph setup. The constructor fills six line edits from the GraphSetup it
 * keeps by reference and checks the radio button for the stored parameter. It lays out a parameter
 * group above two axis groups and an OK/Cancel box. accept parses every edit into a copy and
 * writes it back to the caller's GraphSetup only when all six pass. Otherwise it returns and the
 * dialog stays open. Cancel leaves the setup as it was.
 */
#include "reports/gsetup_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialog_validation.h"

namespace kd {

namespace {

constexpr int32_t kSpeedParameter = 0;
constexpr int32_t kTimeParameter = 1;
constexpr int32_t kAxisLimit = 100;

// addRow reparents each edit to the group, which itself joins the dialog once added to a layout.
QGroupBox* AxisGroup(const char* title, QLineEdit* min, QLineEdit* max, QLineEdit* step) {
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Min:"), min);
    form->addRow(QStringLiteral("Max:"), max);
    form->addRow(QStringLiteral("Step:"), step);
    return group;
}

}  // namespace

// The object name lets the edit be found by name through QObject::findChild.
QLineEdit* CGsetupDlg::AddEdit(const char* objectName, int32_t value) {
    auto* edit = new QLineEdit(QString::number(value), this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

// The radio buttons start without a parent and are reparented when added to the yParameter layout.
CGsetupDlg::CGsetupDlg(GraphSetup& setup, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      prompts_(prompts),
      speed_(new QRadioButton(QStringLiteral("Speed"))),
      time_(new QRadioButton(QStringLiteral("Time"))),
      speedMin_(AddEdit("speedMin", setup.speedAxisMin)),
      speedMax_(AddEdit("speedMax", setup.speedAxisMax)),
      speedStep_(AddEdit("speedStep", setup.speedAxisStep)),
      timeMin_(AddEdit("timeMin", setup.timeAxisMin)),
      timeMax_(AddEdit("timeMax", setup.timeAxisMax)),
      timeStep_(AddEdit("timeStep", setup.timeAxisStep)) {
    setWindowTitle(QStringLiteral("Graph setup"));
    speed_->setObjectName(QStringLiteral("speed"));
    time_->setObjectName(QStringLiteral("time"));

    auto* yParameter = new QGroupBox(QStringLiteral("Y - parameter"));
    auto* radios = new QHBoxLayout(yParameter);
    radios->addWidget(speed_);
    radios->addWidget(time_);
    auto* group = new QButtonGroup(this);
    // The button ids equal the stored parameter values; the group also makes the two buttons
    // mutually exclusive.
    group->addButton(speed_, kSpeedParameter);
    group->addButton(time_, kTimeParameter);
    // A stored value other than speed plots time, so the dialog shows time for it.
    (setup.graphYParameter == kSpeedParameter ? speed_ : time_)->setChecked(true);

    auto* axes = new QHBoxLayout;
    axes->addWidget(AxisGroup("Speed setup", speedMin_, speedMax_, speedStep_));
    axes->addWidget(AxisGroup("Time setup", timeMin_, timeMax_, timeStep_));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(yParameter);
    layout->addLayout(axes);
    layout->addWidget(buttons);
}

void CGsetupDlg::accept() {
    GraphSetup edited = setup_;
    edited.graphYParameter = speed_->isChecked() ? kSpeedParameter : kTimeParameter;
    DialogValidation validation(prompts_);
    // The || chain stops at the first field that fails, so later fields are not read. The ranges
    // match kAxisFields: Min from 0, Max and Step from 1, up to 100.
    if (!validation.Integer(speedMin_, 0, kAxisLimit, edited.speedAxisMin) ||
        !validation.Integer(speedMax_, 1, kAxisLimit, edited.speedAxisMax) ||
        !validation.Integer(speedStep_, 1, kAxisLimit, edited.speedAxisStep) ||
        !validation.Integer(timeMin_, 0, kAxisLimit, edited.timeAxisMin) ||
        !validation.Integer(timeMax_, 1, kAxisLimit, edited.timeAxisMax) ||
        !validation.Integer(timeStep_, 1, kAxisLimit, edited.timeAxisStep)) {
        // Returning without QDialog::accept keeps the dialog open for correction.
        return;
    }
    // Commits only after every field passed; QDialog::accept then closes the dialog with the
    // Accepted result.
    setup_ = edited;
    QDialog::accept();
}

}  // namespace kd
