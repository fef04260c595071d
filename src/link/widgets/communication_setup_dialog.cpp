/*
 * Builds the "Configuration" dialog with a horizontal bar for microphone sensitivity and an edit
 * for the refractory period. The constructor opens a setup access on the link and sends the stored
 * sensitivity. After that, each move of the bar writes the store and sends the new value at once.
 * OK checks the refractory text through AcceptCommSetup and keeps the dialog open if it is
 * refused. The setup access is closed by done or the destructor, whichever runs first, and
 * setupClosed_ makes sure that happens only once.
 */
#include "link/widgets/communication_setup_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "link/comm_setup.h"

namespace kd {

namespace {

// Clicking the bar's trough moves it by four positions, while the arrows move it by one.
constexpr int kSensitivityPageStep = 4;

}  // namespace

CommunicationSetupDialog::CommunicationSetupDialog(ResultsStore& store, DeviceLink& link,
                                                   Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      store_(store),
      link_(link),
      prompts_(prompts),
      bar_(new QScrollBar(Qt::Horizontal)),
      barValue_(new QLabel),
      refractoryEdit_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Configuration"));
    bar_->setObjectName(QStringLiteral("sensitivityBar"));
    barValue_->setObjectName(QStringLiteral("sensitivityValue"));
    refractoryEdit_->setObjectName(QStringLiteral("refractoryEdit"));
    // Registered under its field so that ShowFieldError can point at this edit when
    // AcceptCommSetup refuses the refractory value.
    edits_[CommSetupField::kRefractory] = refractoryEdit_;

    auto* group = new QGroupBox(QStringLiteral("Microphone sensitivity"));
    auto* barRow = new QHBoxLayout(group);
    barRow->addWidget(new QLabel(QStringLiteral("MIN")));
    barRow->addWidget(bar_, 1);
    barRow->addWidget(new QLabel(QStringLiteral("MAX")));
    barRow->addWidget(barValue_);
    bar_->setMinimumWidth(200);
    // Room for "15", so that the bar does not move as the value changes.
    barValue_->setMinimumWidth(barValue_->fontMetrics().horizontalAdvance(QStringLiteral("15")));
    barValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Refractory period (ms):"), refractoryEdit_);

    auto* buttons = NewOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(form);
    layout->addWidget(buttons);

    refractoryEdit_->setText(QString::number(store_.refractoryTicks.load()));
    bar_->setRange(0, kMaxSensitivity);
    bar_->setSingleStep(1);
    bar_->setPageStep(kSensitivityPageStep);
    // This runs before the connections below, so showing the stored value neither sends it nor
    // rewrites the store. A stored value out of range shows at the nearest end, so -3 shows as 0.
    bar_->setValue(std::clamp(store_.sensitivity, 0, kMaxSensitivity));
    // Set by hand once, because the label is not yet following valueChanged.
    barValue_->setNum(bar_->value());
    // The unit follows the bar at once: there is no preview.
    connect(bar_, &QScrollBar::valueChanged, this, &CommunicationSetupDialog::SendSensitivity);
    connect(bar_, &QScrollBar::valueChanged, barValue_, qOverload<int>(&QLabel::setNum));

    // The setup access opened here is undone by LinkCloseSetup in done or, failing that, in the
    // destructor.
    link_.LinkOpenForSetup();
    link_.LinkSendSensitivity(store_.sensitivity);
}

CommunicationSetupDialog::~CommunicationSetupDialog() {
    // Covers a dialog destroyed without done having run.
    if (!setupClosed_) {
        link_.LinkCloseSetup();
    }
}

// The store takes every position as it comes, and nothing in this dialog puts the earlier value
// back on Cancel.
void CommunicationSetupDialog::SendSensitivity(int position) {
    store_.sensitivity = position;
    link_.LinkSendSensitivity(position);
}

void CommunicationSetupDialog::accept() {
    // AcceptCommSetup yields an error only for a refused field; the dialog then stays open with
    // that field shown.
    if (const auto error = AcceptCommSetup(refractoryEdit_->text().toStdString(), store_)) {
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    QDialog::accept();
}

// OK and Cancel both end here, so the setup is closed once and the flag keeps the destructor from
// closing it again.
void CommunicationSetupDialog::done(int result) {
    if (!setupClosed_) {
        setupClosed_ = true;
        link_.LinkCloseSetup();
    }
    QDialog::done(result);
}

}  // namespace kd
