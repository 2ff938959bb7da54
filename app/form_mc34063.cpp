#include "form_mc34063.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include "guard.h"
#include "result_advice.h"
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

}  // namespace

TForm_MC34063* Form_MC34063 = nullptr;

TForm_MC34063::TForm_MC34063() {
    Form_MC34063 = this;
    InitCorvalenResources();
    setupUi(this);
    setWindowFlags(kWindowFlags);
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
    const ResultLabels labels{Stxt_Freq, Stxt_Ton, Stxt_Toff, Stxt_L, Stxt_CO, Stxt_Rsc, Stxt_R2};
    // The advice belongs to the results it was made for: it goes as the calculation starts, and
    // only a calculation that completes brings new advice.
    ClearResultAdvice(labels);
    if (const auto design = Calculate(window_, topology)) {
        ShowResultAdvice(labels, topology, *design);
    }
}

void TForm_MC34063::Lbl_WebSiteClick() {
    // The result is not examined: whatever the platform reports on failure is its own.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(WebSiteUrl)));
}

}  // namespace corvalen
