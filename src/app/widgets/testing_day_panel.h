// The testing day beside the live list: who is up next, the buttons that run
// the day (their actions come from the command table) and the session table
// with the trial running now highlighted and personal bests marked.
#pragma once

#include <QWidget>
#include <functional>

#include "app/command_ids.h"
#include "session/testing_day_session.h"

class QAction;
class QLabel;
class QTableWidget;

namespace kd {

class TestingDayPanel : public QWidget {
    Q_OBJECT

  public:
    // actionFor: the window's action of a command id.
    TestingDayPanel(const std::function<QAction*(CommandId)>& actionFor, QWidget* parent = nullptr);

    // Shows the session as it stands; running: its current trial is measuring.
    void ShowSession(const TestingDaySession& session, bool running);
    QTableWidget* Table() const { return table_; }
    QLabel* UpNext() const { return upNext_; }

  signals:
    void PrintRequested();
    void ExportPdfRequested();
    void ExportCsvRequested();

  private:
    QLabel* upNext_;
    QTableWidget* table_;
};

}  // namespace kd
