/*
 * Builds the "Protocol setup" window over a ProtocolEditor and keeps the two in step. Each editing
 * button goes through Run: ToEditor copies the three fields, the selected row and the last focused
 * field into the editor, the editor's method acts, and FromEditor rebuilds the fields, the list,
 * the selection and the focus from what the editor left. OK takes the same path but closes only
 * when Ok reports a commit, while Cancel rejects without calling the editor. A focusChanged
 * connection records which line edit the user was last in, so that focus can go back there.
 */
#include "protocol/widgets/protocol_editor_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kd {

namespace {

constexpr int kListWidth = 285;
constexpr int kListHeight = 213;

QString Text(const std::string& text) {
    return QString::fromUtf8(text);
}

// Buttons are not auto-default, so Enter in a line edit goes to OK, the dialog's default button,
// rather than to a button the user had focused.
QPushButton* Button(const char* text, const char* objectName) {
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The edit is parented to the dialog so that it is deleted with the dialog; the layouts later only
// place it.
QLineEdit* ProtocolEditorDialog::AddEdit(const char* objectName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

ProtocolEditorDialog::ProtocolEditorDialog(ProtocolEditor& editor, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      protocolName_(AddEdit("protocolName")),
      distance_(AddEdit("distance")),
      playerName_(AddEdit("playerName")),
      players_(new QTableWidget(0, 2, this)) {
    setWindowTitle(QStringLiteral("Protocol setup"));
    players_->setObjectName(QStringLiteral("players"));
    players_->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Name)")});
    players_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    players_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    players_->horizontalHeader()->setSectionsClickable(false);
    players_->verticalHeader()->hide();
    players_->setSelectionBehavior(QAbstractItemView::SelectRows);
    players_->setSelectionMode(QAbstractItemView::SingleSelection);
    players_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    players_->setShowGrid(true);
    players_->setFixedSize(kListWidth, kListHeight);
    // Integer division gives third = 3 * 285 / 8 = 106. The name column is then 212 wide and the
    // number column 285 - 212 - 16 = 57, with 16 pixels left out of both columns.
    const int third = 3 * kListWidth / 8;
    players_->setColumnWidth(0, kListWidth - 2 * third - 16);
    players_->setColumnWidth(1, 2 * third);
    distance_->setMaximumWidth(70);

    auto* add = Button("Add", "add");
    auto* insert = Button("Insert", "insert");
    auto* change = Button("Change", "change");
    auto* remove = Button("Delete", "delete");
    auto* save = Button("Save", "save");
    auto* ok = Button("OK", "ok");
    auto* cancel = Button("Cancel", "cancel");
    ok->setDefault(true);
    connect(add, &QPushButton::clicked, this, [this] { Run(&ProtocolEditor::Add); });
    connect(insert, &QPushButton::clicked, this, [this] { Run(&ProtocolEditor::Insert); });
    connect(change, &QPushButton::clicked, this, [this] { Run(&ProtocolEditor::Change); });
    connect(remove, &QPushButton::clicked, this, [this] { Run(&ProtocolEditor::Delete); });
    connect(save, &QPushButton::clicked, this, [this] { Run(&ProtocolEditor::Save); });
    // OK goes through the overridden accept, which can keep the dialog open; Cancel rejects at
    // once.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The editor moves the focus only on purpose; otherwise it returns to the
    // field the user was in before pressing a button.
    focusTracking_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Only the three line edits count. When focus moves to a button or to the list,
            // lastField_ keeps the previous field, which is what lets a button press hand the
            // focus back.
            for (const ProtocolField field :
                 {ProtocolField::kProtocolName, ProtocolField::kDistance,
                  ProtocolField::kPlayerName}) {
                if (now == EditOf(field)) {
                    lastField_ = field;
                }
            }
        });

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Protocol name:")), 0, 0);
    top->addWidget(protocolName_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Distance (m):")), 1, 0);
    top->addWidget(distance_, 1, 1, Qt::AlignLeft);

    auto* addInsert = new QHBoxLayout;
    addInsert->addWidget(add);
    addInsert->addWidget(insert);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Name of player:")));
    side->addWidget(playerName_);
    side->addLayout(addInsert);
    side->addSpacing(20);
    side->addWidget(change, 0, Qt::AlignHCenter);
    side->addSpacing(20);
    side->addWidget(remove, 0, Qt::AlignLeft);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(players_);
    middle->addLayout(side);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ok);
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addStretch(1);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);

    // The dialog opens in the protocol name field. FromEditor then fills the widgets from the
    // editor's current state and applies that focus.
    editor_.MoveFocus(ProtocolField::kProtocolName);
    FromEditor();
}

// The base class's destructor moves the focus while it deletes the children.
ProtocolEditorDialog::~ProtocolEditorDialog() {
    // Qt would drop this connection only in QObject's destructor, which runs after QWidget's
    // destructor has deleted the line edits. Without this, the lambda would run on a dialog that
    // is already partly destroyed.
    disconnect(focusTracking_);
}

QLineEdit* ProtocolEditorDialog::EditOf(ProtocolField field) const {
    switch (field) {
        case ProtocolField::kProtocolName:
            return protocolName_;
        case ProtocolField::kDistance:
            return distance_;
        case ProtocolField::kPlayerName:
            return playerName_;
    }
    // This line is not reached for the three enumerators; it gives a return on every path for
    // values outside them.
    return protocolName_;
}

void ProtocolEditorDialog::ToEditor() {
    editor_.protocolNameField = protocolName_->text().toStdString();
    editor_.distanceField = distance_->text().toStdString();
    editor_.playerNameField = playerName_->text().toStdString();
    const QList<QTableWidgetItem*> selected = players_->selectedItems();
    // With SelectRows and SingleSelection, all the selected items share one row, so the first
    // item's row is the selection. When nothing is selected, nullopt is passed, which clears the
    // editor's selection.
    editor_.Select(selected.isEmpty() ? std::nullopt : std::optional<int>(selected[0]->row()));
    // The editor gets the field the user was in, so a button that does not move the focus on
    // purpose returns it there.
    editor_.MoveFocus(lastField_);
}

void ProtocolEditorDialog::FromEditor() {
    protocolName_->setText(Text(editor_.protocolNameField));
    distance_->setText(Text(editor_.distanceField));
    playerName_->setText(Text(editor_.playerNameField));
    const int rows = editor_.PlayerCount();
    // setRowCount drops the rows past the count and setItem replaces the items of the rest. This
    // way the list mirrors the editor after Delete shortens it.
    players_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto* number = new QTableWidgetItem(Text(editor_.RowNumber(row)));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        players_->setItem(row, 0, number);
        players_->setItem(row, 1, new QTableWidgetItem(Text(editor_.RowName(row))));
    }
    // The selection is cleared first, so an editor without a selection shows none instead of the
    // row the user had clicked.
    players_->clearSelection();
    if (const auto selected = editor_.Selection()) {
        players_->selectRow(*selected);
    }
    // Focus is set last, after the texts, so the field the editor chose (for example the distance
    // after it refused one) ends up active.
    EditOf(editor_.Focus())->setFocus();
}

// Each button passes its editor method as a member pointer, so the sequence of copying in, acting
// and copying out is written once.
void ProtocolEditorDialog::Run(void (ProtocolEditor::*button)()) {
    ToEditor();
    (editor_.*button)();
    FromEditor();
}

void ProtocolEditorDialog::accept() {
    ToEditor();
    const bool committed = editor_.Ok();
    // FromEditor runs even when Ok refuses, so the focus move made by validation shows. Only a
    // commit reaches QDialog::accept and closes the dialog.
    FromEditor();
    if (committed) {
        QDialog::accept();
    }
}

// The dialog lives on the stack for this one run. parent_ is read at this moment, so it is the
// main window once that exists.
void QtProtocolDialog::Run(ProtocolEditor& editor) {
    ProtocolEditorDialog dialog(editor, parent_);
    dialogs_.Run(dialog);
}

}  // namespace kd
