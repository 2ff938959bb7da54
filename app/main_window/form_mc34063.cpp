// SPDX-License-Identifier: MIT
// Implements form_mc34063.h: the main window.
#include "app/main_window/form_mc34063.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <utility>

#include "app/main_window/edit_notes.h"
#include "app/main_window/kept_text.h"
#include "app/main_window/main_menu.h"
#include "app/main_window/result_advice.h"
#include "app/main_window/stale_results.h"
#include "app/main_window/undo_budget.h"
#include "app/platform/guard.h"
#include "app/platform/resource_image.h"
#include "app/widgets/group_box_frame.h"
#include "website_url.h"

// The resources live in a static library, so they must be registered by name, and from the
// global namespace.
static void InitCorvalenResources() { Q_INIT_RESOURCE(corvalen); }

namespace corvalen {
namespace {

// A caption with the system menu and the close button only; a thin border on Windows, where
// the fixed size alone would still draw a sizing frame.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The form's font: 13 pixels high, in the first of these faces that the machine has.
QFont FormFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(13);
    return font;
}

// The program's icon: 32 pixels and, where a screen is scaled, 64.
QIcon ProgramIcon() {
    QIcon icon(QPixmap::fromImage(ReadResourceImage(QStringLiteral(":/icon/corvalen.pam"))));
    if (qApp->devicePixelRatio() > 1) {
        QImage large = ReadResourceImage(QStringLiteral(":/icon/corvalen-64.pam"));
        large.setDevicePixelRatio(2);
        icon.addPixmap(QPixmap::fromImage(std::move(large)));
    }
    return icon;
}

}  // namespace

TForm_MC34063* Form_MC34063 = nullptr;

// The flags are given here rather than set later, which would polish every control once more.
TForm_MC34063::TForm_MC34063() : QWidget(nullptr, kWindowFlags) {
    Form_MC34063 = this;
    InitCorvalenResources();
    // Every control is created with the form's font. An edit lays out its first text in the
    // default font, before it takes its own, so that is the form's font too while the controls
    // are made: no second face is loaded. QGuiApplication's setter, unlike QApplication's, leaves
    // the platform's fonts for message boxes and tooltips in place; the boxes keep their fonts.
    setFont(FormFont());
    const QFont defaultFont = QGuiApplication::font();
    QGuiApplication::setFont(font());
    setupUi(this);
    QGuiApplication::setFont(defaultFont);
    DrawFrameWithoutImagePlugins(*GrpBx_StepDown);
    setWindowIcon(ProgramIcon());
    // The link sizes itself to its caption, a value of the build, so that its hand cursor and
    // its click cover the caption and nothing beside it.
    Lbl_WebSite->adjustSize();
    QList<QLineEdit*> edits;
    for (const ParamField field : kParamFields) edits << window_.Edit(field);
    for (QLineEdit* edit : edits) {
        KeepReadablePart(*edit);
        BoundUndoHistory(*edit);
    }
    WatchForStaleResults(edits, *PgCtrl_Mode, window_.Results());
    WatchEditNotes(window_, *PgCtrl_Mode);
    menu_ = new MainMenu(*this);
    for (StaticText* label : window_.Results()) {
        label->SetHint(QStringLiteral("F2 or a double click opens the design sheet."));
        connect(label, &StaticText::doubleClicked, menu_,
                [this] { Guarded([this] { menu_->OpenDesignSheet(); }); });
    }
    // The client area, not the frame, is centred: the frame is not known before the window shows.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->geometry()));
    }
    connect(Btn_sdCalc, &QPushButton::clicked, this,
            [this] { Guarded([this] { Btn_sdCalcClick(); }); });
    connect(Lbl_WebSite, &ClickLabel::clicked, this,
            [this] { Guarded([this] { Lbl_WebSiteClick(); }); });
    Guarded([this] { FormCreate(); });
}

TForm_MC34063::~TForm_MC34063() {
    if (Form_MC34063 == this) Form_MC34063 = nullptr;
}

void TForm_MC34063::FormCreate() {
    // The caption of both boxes; the display name stays unset, or Qt would append it to every
    // window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("Corvalen"));
}

void TForm_MC34063::Btn_sdCalcClick() {
    // Three separate tests, each reading the tab in front anew.
    if (window_.ActivePage() == Topology::StepDown) CalcStepDown();
    if (window_.ActivePage() == Topology::StepUp) CalcStepUp();
    if (window_.ActivePage() == Topology::Inverter) CalcInverter();
}

void TForm_MC34063::CalcStepDown() { CalculateWithAdvice(Topology::StepDown); }

void TForm_MC34063::CalcStepUp() { CalculateWithAdvice(Topology::StepUp); }

void TForm_MC34063::CalcInverter() { CalculateWithAdvice(Topology::Inverter); }

void TForm_MC34063::CalculateWithAdvice(Topology topology) {
    const ResultLabels labels = window_.Results();
    // The advice belongs to the results it was made for: it goes as the calculation starts, and
    // only a calculation that completes brings new advice.
    ClearResultAdvice(labels);
    if (const auto design = Calculate(window_, topology)) {
        ShowResultAdvice(labels, topology, *design);
        MarkResultsFresh(labels);
        menu_->SetDesign(topology, *design);
    }
}

void TForm_MC34063::Lbl_WebSiteClick() {
    // The result is not examined: whatever the platform reports on failure is its own.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(kWebSiteUrl)));
}

}  // namespace corvalen
