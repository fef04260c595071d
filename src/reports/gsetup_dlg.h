// "Graph setup": what the graph report plots, speed or time, and the scale of
// its value axes.
#pragma once

#include <QDialog>

#include "app/prompts.h"
#include "reports/graph_setup.h"

class QLineEdit;
class QRadioButton;

namespace kd {

class CGsetupDlg : public QDialog {
    Q_OBJECT

  public:
    CGsetupDlg(GraphSetup& setup, Prompts& prompts, QWidget* parent = nullptr);

    // Stores the values only when every field is valid.
    void accept() override;

  private:
    QLineEdit* AddEdit(const char* objectName, int32_t value);

    GraphSetup& setup_;
    Prompts& prompts_;
    QRadioButton* speed_;
    QRadioButton* time_;
    QLineEdit* speedMin_;
    QLineEdit* speedMax_;
    QLineEdit* speedStep_;
    QLineEdit* timeMin_;
    QLineEdit* timeMax_;
    QLineEdit* timeStep_;
};

}  // namespace kd
