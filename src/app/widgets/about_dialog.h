// "About Kelvo_Davod".
#pragma once

#include <QDialog>

namespace kd {

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kd
