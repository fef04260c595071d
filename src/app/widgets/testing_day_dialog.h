// Measurment > Testing day: the test and its setup, the athletes ticked from
// the register, the trials per athlete and their order. OK is refused with
// the reason while the choice cannot begin a session.
#pragma once

#include <QDialog>
#include <vector>

#include "base/prompts.h"
#include "session/session_setup.h"
#include "session/session_state.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QSpinBox;

namespace kd {

class TestingDayDialog : public QDialog {
    Q_OBJECT

  public:
    // setup: what the dialog opens with; athletes: the register's, in its order.
    TestingDayDialog(const SessionSetup& setup, std::vector<SessionAthlete> athletes,
                     Prompts& prompts, QWidget* parent = nullptr);

    // After OK.
    SessionSetup Setup() const;
    std::vector<SessionAthlete> ChosenAthletes() const;

    void accept() override;

  private:
    void ShowTestFields();

    std::vector<SessionAthlete> athletes_;
    Prompts& prompts_;
    QComboBox* test_;
    QComboBox* start_;
    std::vector<QDoubleSpinBox*> distances_;
    QSpinBox* segments_;
    QDoubleSpinBox* segmentLength_;
    QListWidget* athleteList_;
    QCheckBox* everyone_;
    QSpinBox* trials_;
    QComboBox* order_;
    QCheckBox* armNext_;
};

}  // namespace kd
