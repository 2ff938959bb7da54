// SPDX-License-Identifier: MIT
// Implements about_box.h: the modal "About Corvalen" box.
#include "app/boxes/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/boxes/modal_box.h"
#include "website_url.h"

namespace corvalen {

void ShowAboutBox() {
    QDialog box;
    box.setWindowTitle(QStringLiteral("About Corvalen"));
    const QString url = QString::fromUtf8(kWebSiteUrl).toHtmlEscaped();
    auto* text = new QLabel(
        QStringLiteral("<p><b>Corvalen</b> %1</p>"
                       "<p>Sizes the parts of MC34063 DC-DC converters:<br>step-down, step-up "
                       "and inverter.</p>"
                       "<p>Licence: MIT</p>"
                       "<p><a href=\"%2\">%2</a></p>")
            .arg(QStringLiteral(CORVALEN_VERSION), url),
        &box);
    text->setTextFormat(Qt::RichText);
    text->setOpenExternalLinks(true);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    // An action button: Qt's own box opens above this one, which stays open.
    QPushButton* aboutQt =
        buttons->addButton(QStringLiteral("About &Qt"), QDialogButtonBox::ActionRole);
    QObject::connect(aboutQt, &QPushButton::clicked, &box, [&box] { QMessageBox::aboutQt(&box); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    RunModalBox(box);
}

}  // namespace corvalen
