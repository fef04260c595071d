/*
 * Sets up a testing day. The constructor loads a SessionSetup into combo boxes, spin boxes and
 * check boxes, and lists the offered athletes as checkable rows, all unchecked. Choosing the test
 * enables only that test's fields: the split start and distances, or the shuttle segments. Setup
 * still reads every field, whatever the test. accept keeps the dialog open with a message until at
 * least one athlete is ticked and CheckSessionSetup has no refusal. Setup and ChosenAthletes then
 * give the result.
 */
#include "app/widgets/testing_day_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "measure/setup_dialog_rules.h"
#include "measure/split_setup.h"

namespace kd {

namespace {

// Distances range from zero to the given maximum in centimetre steps, shown in metres.
QDoubleSpinBox* NewDistanceBox(double maximum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0.0, maximum);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" m"));
    return box;
}

}  // namespace

TestingDayDialog::TestingDayDialog(const SessionSetup& setup, std::vector<SessionAthlete> athletes,
                                   Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      athletes_(std::move(athletes)),
      prompts_(prompts),
      test_(new QComboBox(this)),
      start_(new QComboBox(this)),
      segments_(new QSpinBox(this)),
      segmentLength_(NewDistanceBox(kMaxShuttleDistance, this)),
      athleteList_(new QListWidget(this)),
      everyone_(new QCheckBox(QStringLiteral("&All athletes of the register"), this)),
      trials_(new QSpinBox(this)),
      order_(new QComboBox(this)),
      armNext_(new QCheckBox(
          QStringLiteral("Arm the next run by itself (photocell or start-block start)"), this)) {
    setWindowTitle(QStringLiteral("Testing day"));
    test_->setObjectName(QStringLiteral("test"));
    test_->addItems({QStringLiteral("Split Times Test"), QStringLiteral("Shuttle Run Test")});
    // Index 0 is the split test and 1 the shuttle test, here, in ShowTestFields and in Setup
    // alike.
    test_->setCurrentIndex(setup.test == SessionTest::kSplit ? 0 : 1);
    start_->setObjectName(QStringLiteral("start"));
    for (const std::string_view name : kStartConfigurationNames) {
        start_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    // StartListIndex and StartConfigOf convert between start configurations and rows of
    // kStartConfigurationNames.
    start_->setCurrentIndex(StartListIndex(setup.startConfig));

    auto* distances = new QHBoxLayout;
    // There is one box per entry of the setup's split distances, named distance0, distance1 and so
    // on, and Setup writes them back by the same index.
    for (size_t i = 0; i < setup.splitDistances.size(); ++i) {
        QDoubleSpinBox* box = NewDistanceBox(kMaxSplitDistance, this);
        box->setObjectName(QStringLiteral("distance%1").arg(i));
        box->setValue(setup.splitDistances[i]);
        distances_.push_back(box);
        distances->addWidget(box);
    }
    segments_->setObjectName(QStringLiteral("segments"));
    segments_->setRange(1, kMaxShuttleSegments);
    // A stored count below one is shown as one, the spin box minimum.
    segments_->setValue(std::max(1, setup.shuttleSegments));
    segmentLength_->setObjectName(QStringLiteral("segmentLength"));
    segmentLength_->setValue(setup.shuttleDistance);

    athleteList_->setObjectName(QStringLiteral("athletes"));
    for (const SessionAthlete& athlete : athletes_) {
        auto* item = new QListWidgetItem(QString::fromStdString(athlete.description), athleteList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows follow athletes_ one for one and are not sorted, so a row number is also an index
        // into athletes_.
        item->setCheckState(Qt::Unchecked);
    }
    everyone_->setObjectName(QStringLiteral("everyone"));
    // Turning the box off unticks every athlete, including ones ticked by hand; ticking a row by
    // hand does not change the box.
    connect(everyone_, &QCheckBox::toggled, this, [this](bool all) {
        for (int row = 0; row < athleteList_->count(); ++row) {
            athleteList_->item(row)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
        }
    });
    trials_->setObjectName(QStringLiteral("trials"));
    trials_->setRange(kMinSessionTrials, kMaxSessionTrials);
    // A stored trial count out of range is pulled to the nearest limit.
    trials_->setValue(std::clamp(setup.trials, kMinSessionTrials, kMaxSessionTrials));
    order_->setObjectName(QStringLiteral("order"));
    order_->addItems({QStringLiteral("Rounds: everyone's first trial, then the second"),
                      QStringLiteral("Blocks: an athlete's trials in a row")});
    order_->setCurrentIndex(setup.order == SessionOrder::kRounds ? 0 : 1);
    armNext_->setObjectName(QStringLiteral("armNext"));
    armNext_->setChecked(setup.armNextByItself);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Test"), test_);
    form->addRow(QStringLiteral("Start"), start_);
    form->addRow(QStringLiteral("Split distances"), distances);
    form->addRow(QStringLiteral("Shuttle segments"), segments_);
    form->addRow(QStringLiteral("Segment length"), segmentLength_);
    form->addRow(QStringLiteral("Trials per athlete"), trials_);
    form->addRow(QStringLiteral("Order"), order_);
    form->addRow(QString(), armNext_);

    auto* buttons = NewOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Athletes"), this));
    layout->addWidget(everyone_);
    layout->addWidget(athleteList_);
    layout->addWidget(buttons);

    // Tab follows the form from top to bottom, as the fields were made in another order.
    std::vector<QWidget*> order{test_, start_};
    order.insert(order.end(), distances_.begin(), distances_.end());
    order.insert(order.end(),
                 {segments_, segmentLength_, trials_, order_, armNext_, everyone_, athleteList_});
    // setTabOrder links the widgets pairwise, so n widgets need n - 1 calls.
    for (size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(test_, &QComboBox::currentIndexChanged, this, [this] { ShowTestFields(); });
    // Called once now, so the enabled fields match the initial test before the dialog is shown.
    ShowTestFields();
}

void TestingDayDialog::ShowTestFields() {
    // The start configuration and the distances apply only to split times; the segment count and
    // length apply only to the shuttle run.
    const bool split = test_->currentIndex() == 0;
    start_->setEnabled(split);
    for (QDoubleSpinBox* box : distances_) {
        box->setEnabled(split);
    }
    segments_->setEnabled(!split);
    segmentLength_->setEnabled(!split);
}

SessionSetup TestingDayDialog::Setup() const {
    SessionSetup setup;
    // Disabled fields are read too, so the returned setup keeps the other test's values as they
    // were loaded or edited.
    setup.test = test_->currentIndex() == 0 ? SessionTest::kSplit : SessionTest::kShuttle;
    setup.startConfig = StartConfigOf(start_->currentIndex());
    for (size_t i = 0; i < distances_.size(); ++i) {
        setup.splitDistances[i] = static_cast<float>(distances_[i]->value());
    }
    setup.shuttleSegments = segments_->value();
    setup.shuttleDistance = static_cast<float>(segmentLength_->value());
    setup.trials = trials_->value();
    setup.order = order_->currentIndex() == 0 ? SessionOrder::kRounds : SessionOrder::kBlocks;
    setup.armNextByItself = armNext_->isChecked();
    return setup;
}

std::vector<SessionAthlete> TestingDayDialog::ChosenAthletes() const {
    std::vector<SessionAthlete> chosen;
    for (int row = 0; row < athleteList_->count(); ++row) {
        if (athleteList_->item(row)->checkState() == Qt::Checked) {
            chosen.push_back(athletes_[static_cast<size_t>(row)]);
        }
    }
    return chosen;
}

void TestingDayDialog::accept() {
    // The athlete check comes first, so an empty tick list is reported even when the setup itself
    // would also be refused.
    if (ChosenAthletes().empty()) {
        prompts_.ShowMessage("Tick the athletes of the testing day.");
        return;
    }
    // CheckSessionSetup returns a reason to refuse, or nothing when the setup is acceptable.
    if (const std::optional<std::string> refusal = CheckSessionSetup(Setup())) {
        prompts_.ShowMessage(*refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
