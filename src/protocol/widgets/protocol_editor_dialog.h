// "Protocol setup": the window over the protocol editor. Every button hands
// the fields and the selection to the editor and shows what it left.
#pragma once

#include <QDialog>

#include "base/widgets/ui_ports.h"
#include "protocol/protocol_commands.h"
#include "protocol/protocol_editor.h"

class QLineEdit;
class QTableWidget;

namespace kd {

class ProtocolEditorDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ProtocolEditorDialog(ProtocolEditor& editor, QWidget* parent = nullptr);
    ~ProtocolEditorDialog() override;

    // OK: closes only when the editor has committed the protocol.
    void accept() override;

  private:
    QLineEdit* AddEdit(const char* objectName);
    void Run(void (ProtocolEditor::*button)());
    void ToEditor();
    void FromEditor();
    QLineEdit* EditOf(ProtocolField field) const;

    ProtocolEditor& editor_;
    QLineEdit* protocolName_;
    QLineEdit* distance_;
    QLineEdit* playerName_;
    QTableWidget* players_;
    ProtocolField lastField_ = ProtocolField::kProtocolName;
    QMetaObject::Connection focusTracking_;
};

// The protocol commands' dialog as the desktop shows it.
class QtProtocolDialog : public ProtocolDialog {
  public:
    QtProtocolDialog(DialogRunner& dialogs, QWidget*& parent)
        : dialogs_(dialogs), parent_(parent) {}
    void Run(ProtocolEditor& editor) override;

  private:
    DialogRunner& dialogs_;
    QWidget*& parent_;  // the main window once it exists
};

}  // namespace kd
