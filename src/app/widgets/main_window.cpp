/*
 * Builds the main window from the command table. Each command gets one QAction, shared by its menu
 * item, toolbar button and shortcut, and triggering it sends the command id to the router. After
 * every routed command the router calls UpdateCommandStates, which enables or greys out each
 * action and each dialog bar button. The dialog bar is built from a template of positioned buttons
 * and sits in its own row under the toolbar; ShowRunBar and ShowExportBar hide the current bar
 * before making theirs. Closing asks the close query first and emits Closing only when the window
 * really closes.
 */
#include "app/widgets/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "base/program_name.h"

namespace kd {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(CommandRouter& router, QWidget* parent)
    : QMainWindow(parent), router_(router) {
    resize(kInitialWidth, kInitialHeight);
    setWindowTitle(QStringLiteral("Tarvenic - ") + QString::fromLatin1(kProgramName));
    setDockOptions(QMainWindow::AnimatedDocks);
    CreateMenus();
    CreateToolBar();
    CreateShortcutActions();
    CreateStatusBar();
    // Every command sent through the router is followed by a refresh of all enabled states and
    // prompts.
    router_.AddAfterCommand([this] { UpdateCommandStates(); });
}

QAction* MainWindow::ActionFor(CommandId id) {
    // Returns the cached action, so a command that is in a menu, on the toolbar and has a shortcut
    // still has a single action.
    if (QAction* made = Action(id)) {
        return made;
    }
    // The id is expected to be in the command table, as the result of FindCommand is used
    // directly.
    const CommandInfo& info = *FindCommand(id);
    auto* action = new QAction(this);
    QString text = Text(info.text);
    // The menu text may carry its shortcut after a tab character, so Open, a tab and Ctrl+O
    // becomes Open. Without a tab, indexOf gives -1 and left keeps the whole text. An empty result
    // falls back to the tooltip.
    text = text.left(text.indexOf('\t'));
    action->setText(text.isEmpty() ? Text(info.tooltip) : text);
    action->setStatusTip(Text(info.prompt));
    if (!info.tooltip.empty()) {
        action->setToolTip(Text(info.tooltip));
    }
    if (!info.shortcut.empty()) {
        action->setShortcut(QKeySequence(Text(info.shortcut)));
    }
    if (!info.icon.empty()) {
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(Text(info.icon))));
    }
    action->setData(static_cast<int>(id));
    connect(action, &QAction::triggered, this, [this, id] { router_.Send(id); });
    // Shortcuts work through the window, also for commands in no menu.
    addAction(action);
    actions_[id] = action;
    return action;
}

void MainWindow::CreateShortcutActions() {
    // Some commands are in no menu and on no toolbar, reached by their
    // shortcuts alone.
    for (const CommandInfo& info : AllCommands()) {
        if (!info.shortcut.empty()) {
            // Commands already made by the menus or the toolbar come back from the cache, so this
            // adds only the shortcut-only ones.
            ActionFor(info.id);
        }
    }
}

void MainWindow::CreateMenus() {
    for (const MenuInfo& menuInfo : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(Text(menuInfo.title));
        for (const CommandId id : menuInfo.entries) {
            if (id == CommandId::kSeparator) {
                menu->addSeparator();
            } else {
                menu->addAction(ActionFor(id));
            }
        }
    }
}

void MainWindow::CreateToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("mainToolBar"));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setIconSize(QSize(24, 24));
    for (const CommandId id : MainToolbar()) {
        if (id == CommandId::kSeparator) {
            toolBar_->addSeparator();
        } else {
            toolBar_->addAction(ActionFor(id));
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void MainWindow::CreateStatusBar() {
    unitLabel_ = new QLabel(this);
    unitLabel_->setObjectName(QStringLiteral("unitLabel"));
    // The unit label is a permanent widget, so status messages never cover it.
    statusBar()->addPermanentWidget(unitLabel_);
    statusBar()->showMessage(QStringLiteral("Ready"));
    // Back to the idle text once a hovered item's prompt is gone.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty()) {
            statusBar()->showMessage(QStringLiteral("Ready"));
        }
    });
}

void MainWindow::SetUnitDescription(const QString& description) {
    unitLabel_->setText(description);
}

void MainWindow::ShowStatus(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text));
}

QAction* MainWindow::Action(CommandId id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::UpdateCommandStates() {
    for (const auto& [id, action] : actions_) {
        const bool enabled = router_.IsEnabled(id);
        action->setEnabled(enabled);
        // A greyed-out item that can say why does so in its prompt.
        const std::string why = enabled ? std::string() : router_.WhyDisabled(id);
        action->setStatusTip(Text(why.empty() ? FindCommand(id)->prompt : why));
    }
    if (dialogBar_) {
        // Dialog bar buttons have no QAction; their command id is read back from the commandId
        // property set when the bar was made.
        for (auto* button : dialogBar_->findChildren<QPushButton*>()) {
            button->setEnabled(
                router_.IsEnabled(static_cast<CommandId>(button->property("commandId").toInt())));
        }
    }
}

int MainWindow::CreateDialogBar(int templateId) {
    const std::span<const BarButtonInfo> buttons = DialogBarButtons(templateId);
    // A template without buttons makes no bar and returns -1; success returns 0.
    if (buttons.empty()) {
        return -1;
    }
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("dialogBar%1").arg(templateId));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    auto* panel = new QWidget(bar);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 2, 8, 2);
    int previousX = 0;
    for (const BarButtonInfo& entry : buttons) {
        // Keep the bars' proportions: a dialog unit is about two pixels wide.
        layout->addSpacing((entry.x - previousX) * 2 - (previousX == 0 ? 0 : 80));
        previousX = entry.x;
        auto* button = new QPushButton(Text(FindCommand(entry.id)->text), panel);
        button->setObjectName(QStringLiteral("barButton%1").arg(static_cast<int>(entry.id)));
        button->setProperty("commandId", static_cast<int>(entry.id));
        button->setMinimumWidth(80);
        button->setDefault(entry.isDefault);
        // A hidden button leaves its gap, so the others stay where the hand expects them.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        const CommandId id = entry.id;
        connect(button, &QPushButton::clicked, this, [this, id] { router_.Send(id); });
        layout->addWidget(button);
    }
    layout->addStretch();
    bar->addWidget(panel);
    // The break puts the dialog bar on its own row below the main toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
    dialogBar_ = bar;
    dialogBarTemplate_ = templateId;
    // States are set at once, so the new buttons don't start enabled for commands that are not
    // allowed.
    UpdateCommandStates();
    return 0;
}

void MainWindow::HideDialogBar() {
    if (!dialogBar_) {
        return;
    }
    QToolBar* bar = dialogBar_;
    // The fields are cleared first, so UpdateCommandStates and ShowBarButton stop touching the bar
    // while it is being removed.
    dialogBar_ = nullptr;
    dialogBarTemplate_ = 0;
    removeToolBarBreak(bar);
    removeToolBar(bar);
    // A bar button may be the sender of the command that hides the bar.
    bar->deleteLater();
}

int MainWindow::ShowRunBar() {
    HideDialogBar();
    return CreateDialogBar(kRunBarTemplate);
}

int MainWindow::ShowExportBar() {
    HideDialogBar();
    return CreateDialogBar(kExportBarTemplate);
}

void MainWindow::ShowIgnoreButton(bool show) {
    ShowBarButton(CommandId::kBarIgnore, show);
}

void MainWindow::ShowBarButton(CommandId shown, bool show) {
    if (!dialogBar_) {
        return;
    }
    for (auto* button : dialogBar_->findChildren<QPushButton*>()) {
        // Every button carrying that command id is shown or hidden, and hidden ones keep their
        // space.
        if (button->property("commandId").toInt() == static_cast<int>(shown)) {
            button->setVisible(show);
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a close query, the window always closes.
    if (mayClose_ && !mayClose_()) {
        event->ignore();
        return;
    }
    emit Closing();
    event->accept();
}

}  // namespace kd
