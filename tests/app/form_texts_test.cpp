// SPDX-License-Identifier: MIT
// The form description and the core's copy of its texts, which the command line uses, agree.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <utility>

#include "app/main_window/form_mc34063.h"
#include "core/fields/field_texts.h"

using corvalen::ParamField;
using corvalen::ResultField;

class FormTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void startupTextsAreTheCores();
    void resultCaptionsAreTheCores();
};

void FormTextsTest::startupTextsAreTheCores() {
    corvalen::TForm_MC34063 form;
    const std::array<std::pair<ParamField, QLineEdit*>, 8> edits{{
        {ParamField::Vin, form.Edt_Vin},
        {ParamField::Vout, form.Edt_Vout},
        {ParamField::Vrip, form.Edt_Vrip},
        {ParamField::VF, form.Edt_VF},
        {ParamField::Vsat, form.Edt_Vsat},
        {ParamField::CT, form.Edt_CT},
        {ParamField::Io, form.Edt_Io},
        {ParamField::R1, form.Edt_R1},
    }};
    for (const auto& [field, edit] : edits) {
        QCOMPARE(edit->text().toStdString(), std::string(corvalen::StartupText(field)));
    }
}

void FormTextsTest::resultCaptionsAreTheCores() {
    corvalen::TForm_MC34063 form;
    const std::array<std::pair<ResultField, QLabel*>, 7> captions{{
        {ResultField::Freq, form.Label8},
        {ResultField::Ton, form.Label6},
        {ResultField::Toff, form.Label7},
        {ResultField::L, form.Label10},
        {ResultField::CO, form.Label12},
        {ResultField::Rsc, form.Rsc},
        {ResultField::R2, form.Label14},
    }};
    for (const auto& [field, label] : captions) {
        QCOMPARE(label->text().toStdString(), std::string(corvalen::ResultCaption(field)));
    }
}

QTEST_MAIN(FormTextsTest)
#include "form_texts_test.moc"
