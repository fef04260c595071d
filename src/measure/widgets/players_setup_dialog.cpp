/*
 * Builds the Perform dialog: three edits that show the protocol's name, distance and player count
 * but cannot be edited, a Load protocol button, and OK/Cancel. A load goes through
 * kd::LoadProtocol on the run's records and then refills the edits from ShownProtocol. OK closes
 * only after RefusePlayersTest finds the player names valid.
 */
#include "measure/widgets/players_setup_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "measure/load_protocol.h"
#include "measure/setup_dialog_rules.h"
#include "measure/widgets/setup_dialog_fields.h"

namespace kd {

PlayersSetupDialog::PlayersSetupDialog(const ProtocolRecords& records, Prompts& prompts,
                                       FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent),
      records_(records),
      prompts_(prompts),
      fileDialogs_(fileDialogs),
      distance_(NamedEdit("protocolDistance", this)),
      playerCount_(NamedEdit("playerCount", this)),
      protocolName_(NamedEdit("protocolName", this)),
      loadProtocol_(new QPushButton(QStringLiteral("Load protocol"), this)) {
    setWindowTitle(QStringLiteral("Perform"));
    loadProtocol_->setObjectName(QStringLiteral("loadProtocol"));
    // The distance and player count come only from the protocol, so the user cannot edit them.
    distance_->setEnabled(false);
    playerCount_->setEnabled(false);
    protocolName_->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Protocol name:"), protocolName_);
    form->addRow(QStringLiteral("Distance (m):"), distance_);
    form->addRow(QStringLiteral("Number of players:"), playerCount_);
    auto* buttons = NewOkCancelButtons(*this);
    connect(loadProtocol_, &QPushButton::clicked, this, &PlayersSetupDialog::LoadProtocol);
    // The button must not take Return from OK.
    loadProtocol_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(loadProtocol_);
    layout->addWidget(buttons);

    // The edits are filled from the protocol held when the dialog opens.
    ShowProtocol();
}

void PlayersSetupDialog::ShowProtocol() {
    const PerformDialogTexts texts = ShownProtocol(records_.protocol, records_.store);
    protocolName_->setText(QString::fromStdString(texts.protocolName));
    distance_->setText(QString::fromStdString(texts.distance));
    playerCount_->setText(QString::fromStdString(texts.playerCount));
}

// The qualified name calls the free loading function, not this member. The edits are refilled even
// when no file was loaded.
void PlayersSetupDialog::LoadProtocol() {
    kd::LoadProtocol(records_.programFolder, records_.protocol, records_.store, records_.settings,
                     prompts_, fileDialogs_);
    ShowProtocol();
}

// On a refusal the message is shown and the dialog stays open.
void PlayersSetupDialog::accept() {
    if (const auto refusal = RefusePlayersTest(records_.store)) {
        prompts_.ShowMessage(*refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
