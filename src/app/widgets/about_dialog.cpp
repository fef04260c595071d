/*
 * Builds a modal about box: a 64 by 64 picture from the resource file on the left, spanning two
 * rows, the name and version text on the right, and a single OK button that accepts the dialog.
 */
#include "app/widgets/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace kd {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Kelvo_Davod"));
    auto* picture = new QLabel;
    picture->setPixmap(QIcon(QStringLiteral(":/icons/kelvo-davod.svg")).pixmap(64, 64));
    auto* text = new QLabel(QStringLiteral("Kelvo_Davod Version 3.2.0"));
    text->setObjectName(QStringLiteral("aboutText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(buttons, 1, 1);
}

}  // namespace kd
