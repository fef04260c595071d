// Runs the program's modal dialogs without a modal loop: each step fills
// fields found by their object names, may act on the dialog, and presses OK
// or Cancel. A dialog that stays open after OK (a refused field) takes the
// next step, as a user who corrects the field would.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVariant>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/widgets/ui_ports.h"

namespace kd::test {

struct DialogStep {
    enum class Press { kOk, kCancel };
    using Fields = std::vector<std::pair<QString, QVariant>>;  // object name, value; in order
    using Action = std::function<void(QDialog&)>;

    static DialogStep Ok(Fields fields = {}) { return {std::move(fields), Press::kOk, {}}; }
    static DialogStep Cancel(Fields fields = {}) { return {std::move(fields), Press::kCancel, {}}; }
    static DialogStep Act(Action action, Press press = Press::kOk) {
        return {{}, press, std::move(action)};
    }

    Fields fields;
    Press press = Press::kOk;
    // Runs after the fields are filled and before the press, e.g. to click a
    // button that opens a nested dialog.
    Action action;
};

class ScriptedDialogRunner : public DialogRunner {
  public:
    int Run(QDialog& dialog) override {
        const std::string title = dialog.windowTitle().toStdString();
        titles.push_back(title);
        bool finished = false;
        int result = QDialog::Rejected;
        const auto connection = QObject::connect(&dialog, &QDialog::finished, [&](int code) {
            finished = true;
            result = code;
        });
        while (!finished) {
            if (steps.empty()) {
                ADD_FAILURE() << "No step left for the dialog \"" << title << "\"";
                dialog.reject();
                break;
            }
            const DialogStep step = std::move(steps.front());
            steps.pop_front();
            for (const auto& [name, value] : step.fields) {
                Fill(dialog, name, value);
            }
            if (step.action) {
                step.action(dialog);
            }
            if (!finished) {
                step.press == DialogStep::Press::kOk ? dialog.accept() : dialog.reject();
            }
        }
        QObject::disconnect(connection);
        return result;
    }

    std::deque<DialogStep> steps;
    std::vector<std::string> titles;  // of every dialog run, in order

  private:
    static void Fill(QDialog& dialog, const QString& name, const QVariant& value) {
        QWidget* widget = dialog.findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(value.toString());
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(value.toInt());
        } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(widget)) {
            doubleSpin->setValue(value.toDouble());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setChecked(value.toBool());
        } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
            slider->setValue(value.toInt());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setCurrentText(value.toString());
        } else {
            ADD_FAILURE() << "The dialog \"" << dialog.windowTitle().toStdString()
                          << "\" has no field \"" << name.toStdString() << "\" to fill";
        }
    }
};

}  // namespace kd::test
