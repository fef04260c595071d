/*
 * Qt widgets for the subject register. RegisterDialog shows the model's Search results in a
 * sortable tree and keeps each row's subject id in the name column's Qt::UserRole. It refills the
 * whole list after every search edit, create, edit or import, keeping the current subject wherever
 * it still shows. New and Edit run SubjectEditDialog through the ports' dialog runner; the edit
 * dialog checks the typed texts itself, and the model then stores the record. QtRegisterDialogs
 * offers these to callers through RegisterDialogs and also asks where an open dialog starts.
 */
#include "register/widgets/register_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/widgets/dialog_buttons.h"
#include "register/subject_register.h"

namespace kd {

namespace {

QString Text(const std::string& text) {
    return QString::fromUtf8(text);
}
// Qt's toStdString yields UTF-8, matching fromUtf8 in Text.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

enum Column { kNameColumn, kSexColumn, kBirthDateColumn, kHeightColumn, kWeightColumn };
// Sort keys get a role of their own because Qt::UserRole on the name column already holds the
// subject id.
constexpr int kSortRole = Qt::UserRole + 1;

// Sorts by a key of its own in each column: the register's order of names
// (case folded), numbers as numbers, unknown values first; equal keys in the
// order of names.
class SubjectItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares the sort keys of the column being sorted, strings as text (yyyy-mm-dd dates then
    // sort by date) and others as numbers. On a tie it falls back to the name column's key, the
    // row's place in register order, so two males keep their name order.
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item not yet in a tree sorts as if by name.
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : kNameColumn;
        const QVariant mine = data(column, kSortRole);
        const QVariant theirs = other.data(column, kSortRole);
        if (mine != theirs) {
            return mine.typeId() == QMetaType::QString ? mine.toString() < theirs.toString()
                                                       : mine.toLongLong() < theirs.toLongLong();
        }
        return data(kNameColumn, kSortRole).toLongLong() <
               other.data(kNameColumn, kSortRole).toLongLong();
    }
};

// Zero, which means unknown, and negative values show as an empty cell.
QString Quantity(int32_t value) {
    return value > 0 ? QString::number(value) : QString();
}

}  // namespace

SubjectEditDialog::SubjectEditDialog(const SubjectRecord& record, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      record_(record),
      prompts_(prompts),
      name_(new QLineEdit(Text(record.name))),
      sex_(new QButtonGroup(this)),
      birthDate_(new QLineEdit(Text(record.birthDate))),
      height_(new QLineEdit),
      weight_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Subject"));
    name_->setObjectName(QStringLiteral("subjectName"));
    birthDate_->setObjectName(QStringLiteral("birthDate"));
    birthDate_->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    height_->setObjectName(QStringLiteral("height"));
    weight_->setObjectName(QStringLiteral("weight"));
    // Plain text, so that what was typed is checked as typed: a spin box
    // would silently drop the sign of "-5".
    height_->setPlaceholderText(QStringLiteral("unknown"));
    weight_->setPlaceholderText(QStringLiteral("unknown"));
    // Zero means unknown and leaves the field empty so its placeholder shows.
    if (record.height != 0) {
        height_->setText(QString::number(record.height));
    }
    if (record.weight != 0) {
        weight_->setText(QString::number(record.weight));
    }

    auto* female = new QRadioButton(QStringLiteral("female"));
    auto* male = new QRadioButton(QStringLiteral("male"));
    sex_->addButton(female, 0);
    sex_->addButton(male, 1);
    (record.sex == 1 ? male : female)->setChecked(true);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(female);
    sexRow->addWidget(male);
    sexRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), name_);
    form->addRow(QStringLiteral("Sex:"), sexRow);
    form->addRow(QStringLiteral("Birth date:"), birthDate_);
    form->addRow(QStringLiteral("Height (cm):"), height_);
    form->addRow(QStringLiteral("Weight (kg):"), weight_);
    // Pointers let one loop build, name and place the three comment fields as comment1..comment3.
    const std::string* comments[] = {&record.comment1, &record.comment2, &record.comment3};
    for (int i = 0; i < 3; ++i) {
        comments_[i] = new QLineEdit(Text(*comments[i]));
        comments_[i]->setObjectName(QStringLiteral("comment%1").arg(i + 1));
        form->addRow(QStringLiteral("Comment %1:").arg(i + 1), comments_[i]);
    }
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// ReadSubjectEntry checks the texts against today's date and record_. On an error the message
// shows and the dialog stays open with what was typed, so callers read Record() only after
// acceptance.
void SubjectEditDialog::accept() {
    SubjectEntryTexts texts;
    texts.name = Utf8(name_->text());
    // Anything but the male button, including no checked button (-1), reads as 0.
    texts.sex = sex_->checkedId() == 1 ? 1 : 0;
    texts.birthDate = Utf8(birthDate_->text());
    texts.height = Utf8(height_->text());
    texts.weight = Utf8(weight_->text());
    texts.comment1 = Utf8(comments_[0]->text());
    texts.comment2 = Utf8(comments_[1]->text());
    texts.comment3 = Utf8(comments_[2]->text());
    if (const std::string error = ReadSubjectEntry(texts, TodayIso(), record_); !error.empty()) {
        prompts_.ShowMessage(error);
        return;
    }
    QDialog::accept();
}

RegisterDialog::RegisterDialog(SubjectRegisterModel& model, const UiPorts& ports, QWidget* parent)
    : QDialog(parent),
      model_(model),
      ports_(ports),
      search_(new QLineEdit),
      list_(new QTreeWidget) {
    setWindowTitle(QStringLiteral("Subjects"));
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("subjects"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Sex"),
                            QStringLiteral("Birth date"), QStringLiteral("Height (cm)"),
                            QStringLiteral("Weight (kg)")});
    list_->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    list_->setSortingEnabled(true);
    list_->sortByColumn(kNameColumn, Qt::AscendingOrder);

    auto* create = new QPushButton(QStringLiteral("&New..."));
    auto* edit = new QPushButton(QStringLiteral("&Edit..."));
    auto* import = new QPushButton(QStringLiteral("&Import CSV..."));
    connect(create, &QPushButton::clicked, this, &RegisterDialog::CreateSubject);
    connect(edit, &QPushButton::clicked, this, &RegisterDialog::EditSubject);
    connect(import, &QPushButton::clicked, this, &RegisterDialog::ImportCsv);
    // Each keystroke refills the list and passes the current id, so the chosen subject stays
    // current while it still matches.
    connect(search_, &QLineEdit::textChanged, this, [this] { Fill(ChosenId()); });
    // A double click goes through accept, which still refuses an empty choice.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &RegisterDialog::accept);

    auto* side = new QVBoxLayout;
    side->addWidget(create);
    side->addWidget(edit);
    side->addWidget(import);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addLayout(side);
    auto* buttons = NewOkCancelButtons(*this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Select"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    resize(720, 420);

    // Opens on the model's selected subject, or on the first row when none is selected.
    const SubjectEntry* selected = model_.selected();
    Fill(selected != nullptr ? selected->id : std::string());
    search_->setFocus();
}

// Rebuilds the rows from model_.Search. Each row's name-column sort key is its place in that
// result, which follows register order, so sorting by name restores that order.
void RegisterDialog::Fill(const std::string& selectId) {
    list_->clear();
    // Sorting as items come would move them under the loop's feet.
    list_->setSortingEnabled(false);
    qlonglong place = 0;
    QTreeWidgetItem* chosen = nullptr;
    for (const SubjectEntry& entry : model_.Search(Utf8(search_->text()))) {
        const SubjectRecord& record = entry.record;
        auto* item = new SubjectItem(list_);
        item->setText(kNameColumn, Text(entry.description));
        item->setText(kSexColumn,
                      record.sex == 1 ? QStringLiteral("male") : QStringLiteral("female"));
        item->setText(kBirthDateColumn, Text(record.birthDate));
        item->setText(kHeightColumn, Quantity(record.height));
        item->setText(kWeightColumn, Quantity(record.weight));
        item->setData(kNameColumn, kSortRole, place++);
        item->setData(kSexColumn, kSortRole, qlonglong{record.sex});
        item->setData(kBirthDateColumn, kSortRole, Text(record.birthDate));
        item->setData(kHeightColumn, kSortRole, qlonglong{record.height});
        item->setData(kWeightColumn, kSortRole, qlonglong{record.weight});
        for (const int column : {kHeightColumn, kWeightColumn}) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        // The id, not the description, identifies the row for ChosenId.
        item->setData(kNameColumn, Qt::UserRole, Text(entry.id));
        if (entry.id == selectId) {
            chosen = item;
        }
    }
    // Turning sorting back on sorts once by the column and direction last chosen, so a clicked
    // heading survives a refill.
    list_->setSortingEnabled(true);
    // When selectId is not among the rows, e.g. filtered out, the first row after sorting becomes
    // current; an empty list leaves no current row.
    if (chosen == nullptr) {
        chosen = list_->topLevelItem(0);
    }
    list_->setCurrentItem(chosen);
}

std::string RegisterDialog::ChosenId() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item != nullptr ? Utf8(item->data(kNameColumn, Qt::UserRole).toString()) : std::string();
}

// Select needs a current row; otherwise a message shows and the dialog stays open.
void RegisterDialog::accept() {
    if (ChosenId().empty()) {
        ports_.prompts->ShowMessage("No subject was selected.");
        return;
    }
    QDialog::accept();
}

void RegisterDialog::CreateSubject() {
    SubjectRecord record;
    // No to the question about a namesake goes back to the fields as typed.
    while (true) {
        SubjectEditDialog dialog(record, *ports_.prompts, this);
        if (ports_.dialogs->Run(dialog) != QDialog::Accepted) {
            return;
        }
        // The typed record is kept so that a No reopens the dialog with it; a Cancel there drops
        // everything.
        record = dialog.Record();
        const std::string question = model_.NamesakeQuestion(record);
        if (question.empty() || ports_.prompts->AskYesNo(question)) {
            break;
        }
    }
    // Create can still refuse, e.g. an existing description; the message shows and nothing is
    // added.
    const SubjectChange change = model_.Create(record);
    if (!change.ok()) {
        ports_.prompts->ShowMessage(change.error);
        return;
    }
    // Clearing fires textChanged, which refills once with the old choice; the next Fill then makes
    // the new subject current.
    search_->clear();
    Fill(change.id);
}

void RegisterDialog::EditSubject() {
    const std::string id = ChosenId();
    // The pointer is used only before Update runs, since the model may change the entry it shows
    // after that.
    const SubjectEntry* entry = model_.Find(id);
    if (entry == nullptr) {
        ports_.prompts->ShowMessage("No subject was selected.");
        return;
    }
    SubjectEditDialog dialog(entry->record, *ports_.prompts, this);
    if (ports_.dialogs->Run(dialog) != QDialog::Accepted) {
        return;
    }
    const SubjectChange change = model_.Update(id, dialog.Record());
    if (!change.ok()) {
        ports_.prompts->ShowMessage(change.error);
        return;
    }
    // Update keeps the folder id, so the edited subject stays current.
    Fill(id);
}

void RegisterDialog::ImportCsv() {
    const auto path = ports_.fileDialogs->AskOpenFileName(
        {"Subjects (*.csv)|*.csv||", model_.dataRoot(), "", ""});
    if (!path) {
        return;
    }
    const CsvImportResult result = model_.ImportCsvFile(*path);
    // E.g. two rows imported and one refused gives "2 subjects imported." followed by that row's
    // error on its own line.
    std::string report = std::to_string(result.imported) + " subjects imported.";
    for (const std::string& error : result.errors) {
        report += "\n" + error;
    }
    ports_.prompts->ShowMessage(report);
    // Imported subjects may land anywhere in the list; refilling with the current id keeps the
    // choice.
    Fill(ChosenId());
}

// On Select the id is non-empty, because accept refuses an empty choice.
std::optional<std::string> QtRegisterDialogs::ChooseSubject(SubjectRegisterModel& model) {
    RegisterDialog dialog(model, ports_, parent_);
    if (ports_.dialogs->Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.ChosenId();
}

LoadSource QtRegisterDialogs::ChooseLoadSource(const std::string& subjectDescription) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Open"),
                    QStringLiteral("Where are the data?"), QMessageBox::Cancel, parent_);
    QPushButton* subjectFolder = nullptr;
    // The subject's folder is offered only when a description is given, and it is then the default
    // button.
    if (!subjectDescription.empty()) {
        subjectFolder = box.addButton(QStringLiteral("Folder of %1").arg(Text(subjectDescription)),
                                      QMessageBox::AcceptRole);
    }
    QPushButton* dataFolder = box.addButton(QStringLiteral("Data folder"), QMessageBox::AcceptRole);
    box.setDefaultButton(subjectFolder != nullptr ? subjectFolder : dataFolder);
    box.exec();
    // The null check keeps a null clicked button from matching the absent subject button.
    if (box.clickedButton() == subjectFolder && subjectFolder != nullptr) {
        return LoadSource::kSubjectFolder;
    }
    if (box.clickedButton() == dataFolder) {
        return LoadSource::kDataFolder;
    }
    // Cancel, or closing the box, gives kCancelled.
    return LoadSource::kCancelled;
}

}  // namespace kd
