/*
 * Edits a GraphSetup: the plotted parameter (speed or time), automatic or fixed axes, and six axis
 * texts supplied by OpenGraphSetup. The edits are built in kAxisFields order and indexed by field,
 * so validation errors can point at the right one. Ticking Automatic disables both fixed-axis
 * groups but keeps their texts. accept gathers the texts and the parameter and lets
 * AcceptGraphSetup check them. On an error the dialog stays open, and Automatic is written only
 * once the check passes.
 */
#include "reports/widgets/graph_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"

namespace kd {

namespace {

// One object name for each axis field, in the same order as kAxisFields.
constexpr std::array<const char*, kAxisFields.size()> kObjectNames{
    "speedMin", "speedMax", "speedStep", "timeMin", "timeMax", "timeStep"};

QGroupBox* AxisGroup(const char* title, QLineEdit* min, QLineEdit* max, QLineEdit* step) {
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Min:"), min);
    form->addRow(QStringLiteral("Max:"), max);
    form->addRow(QStringLiteral("Step:"), step);
    return group;
}

}  // namespace

GraphSetupDialog::GraphSetupDialog(GraphSetup& setup, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      prompts_(prompts),
      speed_(new QRadioButton(QStringLiteral("Speed"))),
      time_(new QRadioButton(QStringLiteral("Time"))),
      automatic_(new QCheckBox(QStringLiteral("Automatic: the axes fit the results"))) {
    setWindowTitle(QStringLiteral("Graph setup"));
    speed_->setObjectName(QStringLiteral("speed"));
    time_->setObjectName(QStringLiteral("time"));
    const auto texts = OpenGraphSetup(setup);
    for (size_t i = 0; i < axes_.size(); ++i) {
        // Parented to the dialog, which owns the edits and deletes them with itself.
        axes_[i] = new QLineEdit(QString::fromStdString(texts[i]), this);
        axes_[i]->setObjectName(QString::fromLatin1(kObjectNames[i]));
        // Maps each field to its edit so that ShowFieldError can point at the faulty one.
        edits_[kAxisFields[i].field] = axes_[i];
    }

    auto* yParameter = new QGroupBox(QStringLiteral("Y - parameter"));
    auto* radios = new QHBoxLayout(yParameter);
    radios->addWidget(speed_);
    radios->addWidget(time_);
    auto* group = new QButtonGroup(this);
    // The button ids are the parameter values themselves.
    group->addButton(speed_, kSpeedParameter);
    group->addButton(time_, kTimeParameter);
    (PlotsSpeed(setup) ? speed_ : time_)->setChecked(true);

    auto* axes = new QHBoxLayout;
    // Edits 0–2 hold the speed axis and 3–5 the time axis, matching the order of kObjectNames.
    QGroupBox* fixedAxes[] = {AxisGroup("Speed setup", axes_[0], axes_[1], axes_[2]),
                              AxisGroup("Time setup", axes_[3], axes_[4], axes_[5])};
    automatic_->setObjectName(QStringLiteral("automaticRange"));
    automatic_->setChecked(setup.automaticRange);
    for (QGroupBox* fixed : fixedAxes) {
        axes->addWidget(fixed);
        // The fixed scales wait, kept, while the axes fit the results.
        fixed->setEnabled(!setup.automaticRange);
        // Ticking Automatic disables both fixed groups and unticking enables them again; their
        // texts are not cleared.
        connect(automatic_, &QCheckBox::toggled, fixed, &QWidget::setDisabled);
    }

    auto* buttons = NewOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(yParameter);
    layout->addWidget(automatic_);
    layout->addLayout(axes);
    layout->addWidget(buttons);
}

void GraphSetupDialog::accept() {
    std::array<std::string, kAxisFields.size()> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = axes_[i]->text().toStdString();
    }
    // One button is always checked, since the group is exclusive and one button was checked at
    // construction.
    const int32_t yParameter = speed_->isChecked() ? kSpeedParameter : kTimeParameter;
    // On an error the dialog stays open so the user can correct the field.
    if (const auto error = AcceptGraphSetup(yParameter, texts, setup_)) {
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    // Written only after the fields pass, so a rejected attempt leaves automaticRange unchanged.
    setup_.automaticRange = automatic_->isChecked();
    QDialog::accept();
}

}  // namespace kd
