// SPDX-License-Identifier: MIT
// Implements edit_notes.h.
#include "app/main_window/edit_notes.h"

#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>

#include "app/main_window/form_calc_window.h"
#include "app/main_window/misread_frame.h"
#include "app/widgets/tool_tip_text.h"
#include "core/fields/param_notes.h"

namespace corvalen {
namespace {

void UpdateNotes(const FormCalcWindow& window, ParamField field) {
    QLineEdit* edit = window.Edit(field);
    QStringList lines;
    const std::optional<std::string> misread = MisreadNote(field, edit->text().toStdString());
    if (misread) lines << QString::fromStdString(*misread);
    if (const std::optional<Topology> topology = window.ActivePage()) {
        lines << QString::fromStdString(
            RangeNote(*topology, field, window.EditText(ParamField::Vin)));
    }
    edit->setToolTip(ToolTipParagraphs(lines));
    edit->setAccessibleDescription(lines.join(QLatin1Char('\n')));
    ShowMisreadFrame(*edit, misread.has_value());
}

}  // namespace

void WatchEditNotes(const FormCalcWindow& window, const QTabWidget& pages) {
    for (const ParamField field : kParamFields) {
        const QLineEdit* edit = window.Edit(field);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [&window, field] {
            UpdateNotes(window, field);
            // The output voltage's range may rest on the input voltage.
            if (field == ParamField::Vin) UpdateNotes(window, ParamField::Vout);
        });
        UpdateNotes(window, field);
    }
    QObject::connect(&pages, &QTabWidget::currentChanged, &pages, [&window] {
        for (const ParamField field : kParamFields) UpdateNotes(window, field);
    });
}

}  // namespace corvalen
