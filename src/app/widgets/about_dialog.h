// "About Kelvo_Davod".
#pragma once

#include <QDialog>

namespace kd {

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kd
