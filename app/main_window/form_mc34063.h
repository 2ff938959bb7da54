// SPDX-License-Identifier: MIT
// The main window.
#pragma once

#include <QWidget>

#include "app/main_window/form_calc_window.h"
#include "ui_form_mc34063.h"

namespace corvalen {

class MainMenu;

// The main window. Its controls, with their layout and initial values, come from the form
// description; the members are the controls of the description, reached by their names.
class TForm_MC34063 : public QWidget, public Ui::TForm_MC34063 {
    Q_OBJECT

  public:
    TForm_MC34063();
    ~TForm_MC34063() override;
    TForm_MC34063(const TForm_MC34063&) = delete;
    TForm_MC34063& operator=(const TForm_MC34063&) = delete;

    // The handlers; the constructor binds each to its event through the guard.
    void FormCreate();
    void Btn_sdCalcClick();
    void Lbl_WebSiteClick();

  private:
    void CalcStepDown();
    void CalcStepUp();
    void CalcInverter();
    void CalculateWithAdvice(Topology topology);

    FormCalcWindow window_{*this};
    // Made with the controls; the form owns it.
    MainMenu* menu_ = nullptr;
};

// The one main form, set as soon as it exists and cleared when it is destroyed.
extern TForm_MC34063* Form_MC34063;

}  // namespace corvalen
