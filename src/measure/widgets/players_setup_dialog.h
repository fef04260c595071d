// "Perform": shows the protocol the players test will run and loads another.
#pragma once

#include <QDialog>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "protocol/protocol_commands.h"

class QLineEdit;
class QPushButton;

namespace kd {

class PlayersSetupDialog : public QDialog {
    Q_OBJECT

  public:
    PlayersSetupDialog(const ProtocolRecords& records, Prompts& prompts, FileDialogs& fileDialogs,
                       QWidget* parent = nullptr);

    // "Load protocol": a loaded file replaces currentProtocol at once.
    void LoadProtocol();
    // Refused with "No protocol loaded" until a protocol is loaded.
    void accept() override;

  private:
    void ShowProtocol();

    ProtocolRecords records_;
    Prompts& prompts_;
    FileDialogs& fileDialogs_;
    QLineEdit* distance_;
    QLineEdit* playerCount_;
    QLineEdit* protocolName_;
    QPushButton* loadProtocol_;
};

}  // namespace kd
