/*
 * Shows the Perform dialog for the players test. Its three fields are display only: the name is
 * read-only, and distance and player count are disabled. They show the placeholder texts until
 * playerNamesValid is set, then the loaded protocol. Load protocol reads a chosen file into the
 * shared records. OK is refused with a message while RefusePlayersTest objects.
 */
#include "measure/perform_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/field_validation.h"
#include "measure/setup_dialog_fields.h"
#include "measure/test_setup_dialogs.h"
#include "protocol/protocol_file.h"

namespace kd {

namespace {

// The filter and extension go into the open-file request made by LoadProtocol, which starts in the
// program folder.
constexpr const char* kProtocolFilter = "ZIZIV protocol Files (*.zoradoru)|*.zoradoru||";
constexpr const char* kProtocolExtension = ".zoradoru";

}  // namespace

CPerformDlg::CPerformDlg(const ProtocolRecords& records, Prompts& prompts, FileDialogs& fileDialogs,
                         QWidget* parent)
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
    distance_->setEnabled(false);
    playerCount_->setEnabled(false);
    protocolName_->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Protocol name:"), protocolName_);
    form->addRow(QStringLiteral("Distance (m):"), distance_);
    form->addRow(QStringLiteral("Number of players:"), playerCount_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(loadProtocol_, &QPushButton::clicked, this, &CPerformDlg::LoadProtocol);
    // The button must not take Return from OK.
    loadProtocol_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(loadProtocol_);
    layout->addWidget(buttons);

    // The placeholder texts go in first and are replaced only when the store already marks player
    // names as valid.
    protocolName_->setText(QString::fromUtf8(kNoProtocolLoadedText.data(),
                                             static_cast<qsizetype>(kNoProtocolLoadedText.size())));
    distance_->setText(QString::fromStdString(FormatFieldNumber(0.0f)));
    playerCount_->setText(QStringLiteral("0"));
    if (records_.store.playerNamesValid != 0) {
        ShowProtocol();
    }
}

// Reads the protocol from the records each time, so it shows whatever the last read left there.
void CPerformDlg::ShowProtocol() {
    const Protocol& protocol = records_.protocol;
    protocolName_->setText(QString::fromStdString(protocol.protocolName));
    distance_->setText(QString::fromStdString(FormatFieldNumber(protocol.protocolDistance)));
    playerCount_->setText(QString::number(protocol.playerCount));
}

void CPerformDlg::LoadProtocol() {
    const auto path = fileDialogs_.AskOpenFileName(
        {kProtocolFilter, records_.programFolder, "", kProtocolExtension});
    if (!path) {
        return;
    }
    // Whether the fields change depends on playerNamesValid after the read, not on the read's
    // result.
    ReadProtocolFile(*path, records_.protocol, records_.store, prompts_);
    if (records_.store.playerNamesValid != 0) {
        ShowProtocol();
    }
}

void CPerformDlg::accept() {
    // A refusal is shown as a message and the dialog stays open for another try.
    if (const auto refusal = RefusePlayersTest(records_.store)) {
        prompts_.ShowMessage(*refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
