// SPDX-License-Identifier: MIT
// Implements form_calc_window.h.
#include "app/main_window/form_calc_window.h"

#include "app/boxes/message_box.h"
#include "app/main_window/form_mc34063.h"

namespace corvalen {

QLineEdit* FormCalcWindow::Edit(ParamField field) const {
    switch (field) {
        case ParamField::Vin:
            return form_.Edt_Vin;
        case ParamField::Vout:
            return form_.Edt_Vout;
        case ParamField::Vrip:
            return form_.Edt_Vrip;
        case ParamField::VF:
            return form_.Edt_VF;
        case ParamField::Vsat:
            return form_.Edt_Vsat;
        case ParamField::CT:
            return form_.Edt_CT;
        case ParamField::Io:
            return form_.Edt_Io;
        case ParamField::R1:
            break;
    }
    return form_.Edt_R1;
}

StaticText* FormCalcWindow::Result(ResultField field) const {
    switch (field) {
        case ResultField::Freq:
            return form_.Stxt_Freq;
        case ResultField::Ton:
            return form_.Stxt_Ton;
        case ResultField::Toff:
            return form_.Stxt_Toff;
        case ResultField::L:
            return form_.Stxt_L;
        case ResultField::CO:
            return form_.Stxt_CO;
        case ResultField::Rsc:
            return form_.Stxt_Rsc;
        case ResultField::R2:
            break;
    }
    return form_.Stxt_R2;
}

std::array<StaticText*, 7> FormCalcWindow::Results() const {
    std::array<StaticText*, 7> results{};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i] = Result(static_cast<ResultField>(i));
    }
    return results;
}

std::string FormCalcWindow::EditText(ParamField field) const {
    return Edit(field)->text().toStdString();
}

void FormCalcWindow::SetResultText(ResultField field, const std::string& text) {
    Result(field)->SetCaption(QString::fromStdString(text));
}

void FormCalcWindow::ShowMessage(const std::string& text) {
    ShowMessageBox(QString::fromStdString(text));
}

void FormCalcWindow::FocusEdit(ParamField field) {
    // Unlike Tab, setFocus does not select, and the edit must come with its whole text selected.
    QLineEdit* edit = Edit(field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

std::optional<Topology> FormCalcWindow::ActivePage() const {
    const QWidget* page = form_.PgCtrl_Mode->currentWidget();
    if (page == form_.TbSht_StepDown) return Topology::StepDown;
    if (page == form_.TbSht_StepUp) return Topology::StepUp;
    if (page == form_.TbSht_Inverter) return Topology::Inverter;
    return std::nullopt;
}

}  // namespace corvalen
