// SPDX-License-Identifier: MIT
// Implements design_sheet.h: the design sheet.
#include "app/sheet/design_sheet.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "app/platform/guard.h"
#include "app/sheet/loss_table.h"
#include "app/sheet/module/sheet_module.h"
#include "app/sheet/severity_word.h"
#include "app/sheet/sheet_module_loader.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/wrapped_note.h"
#include "core/analysis/as_built_figures.h"
#include "core/fields/field_texts.h"
#include "core/parts/given_parts.h"
#include "core/review/verdict.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"
#include "core/text/percent_text.h"
#include "report/waveform_plots.h"

namespace corvalen {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The captions of the entries, with the units of the fields the parts belong to.
QString EntryCaption(std::size_t index) {
    const std::array<std::pair<std::string_view, std::string_view>, 8> kCaptions{{
        {"Vin(max)", "V"},
        {"CT", ParamUnit(ParamField::CT)},
        {"L", ResultUnit(ResultField::L)},
        {"CO", ResultUnit(ResultField::CO)},
        {"Rsc", ResultUnit(ResultField::Rsc)},
        {"R1", ParamUnit(ParamField::R1)},
        {"R2", ResultUnit(ResultField::R2)},
        {"L resistance", ResultUnit(ResultField::Rsc)},
    }};
    const auto& [name, unit] = kCaptions.at(index);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(" (") +
           QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size())) + QLatin1Char(')');
}

QString RangeWords(const ParamRange& range) {
    if (range.lower && range.upper) {
        return QStringLiteral("must lie from %1 to %2")
            .arg(Text(ShortestText(*range.lower)), Text(ShortestText(*range.upper)));
    }
    return QStringLiteral("must be above 0");
}

// A figure of one end as the tables show it: with the decimals of its row in the as-built
// table, or "none" where the converter does not regulate.
QString FigureText(const OperatingPoint& point, double OperatingPoint::*member) {
    for (const PointFigure& figure : kPointFigures) {
        if (figure.member == member) {
            return point.regulates ? Text(FixedTextNearest(point.*member, figure.decimals))
                                   : QStringLiteral("none");
        }
    }
    return Text(ShortestText(point.*member));
}

// "520 mA at 12.00 V": the quantity at the end of the range where it is highest.
QString HighestText(const AsBuilt& built, double OperatingPoint::*member, const char* unit) {
    const OperatingPoint& end = HighestEnd(built, member);
    return QStringLiteral("%1 %2 at Vin %3 V")
        .arg(FigureText(end, member), QLatin1String(unit), FigureText(end, &OperatingPoint::Vin));
}

QIcon SeverityIcon(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
        case Severity::Warning:
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        case Severity::Information:
            break;
    }
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

// A verdict's colour that stands out from the window's background: deep tones on a light
// theme, light ones on a dark theme.
QColor VerdictColour(Severity worst, const QColor& background) {
    const bool dark = background.lightness() < 128;
    switch (worst) {
        case Severity::Error:
            return dark ? QColor(255, 138, 128) : QColor(183, 28, 28);
        case Severity::Warning:
            return dark ? QColor(255, 213, 79) : QColor(138, 90, 0);
        case Severity::Information:
            break;
    }
    return dark ? QColor(129, 199, 132) : QColor(27, 94, 32);
}

void Embolden(QWidget& widget) {
    QFont bold = widget.font();
    bold.setBold(true);
    widget.setFont(bold);
}

// Plain text in a bold font rather than rich text: a label of rich text lays out a document for
// every size its layout asks for.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    Embolden(*label);
    return label;
}

}  // namespace

DesignSheet::DesignSheet() : window_(std::make_unique<QWidget>(nullptr, Qt::Window)) {
    QWidget* window = window_.get();
    window->setWindowTitle(QStringLiteral("Corvalen - design sheet"));
    auto* outer = new QVBoxLayout(window);
    waiting_ = new QLabel(
        QStringLiteral("No design yet: the sheet shows the design of the main window's next "
                       "Calculate."),
        window);
    waiting_->setObjectName(QStringLiteral("waiting"));
    waiting_->setWordWrap(true);
    outer->addWidget(waiting_);

    scroll_ = new QScrollArea(window);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll_);
    scroll_->setWidget(body_);
    outer->addWidget(scroll_);
    auto* layout = new QVBoxLayout(body_);

    auto* verdictLine = new QHBoxLayout;
    verdictIcon_ = new QLabel(body_);
    verdict_ = new QLabel(body_);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Embolden(*verdict_);
    verdictLine->addWidget(verdictIcon_);
    verdictLine->addWidget(verdict_, 1);
    layout->addLayout(verdictLine);

    AddEntries(*body_);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < kEntries; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(entries_.at(i).edit);
        line->addWidget(entries_.at(i).refusal, 1);
        form->addRow(EntryCaption(i), line);
    }
    layout->addLayout(form);

    layout->addWidget(Heading(QStringLiteral("Advice"), body_));
    advice_ = NewCopyableTable({QStringLiteral("Severity"), QStringLiteral("Advice")}, body_);
    advice_->setObjectName(QStringLiteral("advice"));
    layout->addWidget(advice_);
    layout->addWidget(Heading(QStringLiteral("Parts"), body_));
    parts_ = NewCopyableTable(
        {QStringLiteral("Part"), QStringLiteral("Computed"), QStringLiteral("Standard part"),
         QStringLiteral("Used"), QStringLiteral("Must be rated for")},
        body_);
    parts_->setObjectName(QStringLiteral("parts"));
    layout->addWidget(parts_);
    layout->addWidget(Heading(QStringLiteral("As built"), body_));
    asBuilt_ = NewCopyableTable(
        {QStringLiteral("Figure"), QStringLiteral("Vin(min)"), QStringLiteral("Vin(max)")}, body_);
    asBuilt_->setObjectName(QStringLiteral("asBuilt"));
    layout->addWidget(asBuilt_);
    layout->addWidget(Heading(QStringLiteral("Losses and efficiency (estimate)"), body_));
    losses_ = NewCopyableTable({}, body_);
    losses_->setObjectName(QStringLiteral("losses"));
    layout->addWidget(losses_);
    lossNote_ = new WrappedNote(body_);
    lossNote_->setObjectName(QStringLiteral("lossNote"));
    layout->addWidget(lossNote_);
    layout->addWidget(Heading(QStringLiteral("Ideal waveforms"), body_));
    waveformNote_ = new QLabel(body_);
    waveformNote_->setObjectName(QStringLiteral("waveformNote"));
    waveformNote_->setWordWrap(true);
    layout->addWidget(waveformNote_);
    QString error;
    if (const SheetModuleFunctions* module = SheetModule(error)) {
        waveforms_ = module->newDrawingView(body_);
        waveforms_->setObjectName(QStringLiteral("waveforms"));
        waveforms_->setAccessibleName(QStringLiteral("Ideal waveforms"));
        layout->addWidget(waveforms_);
        waveformNote_->hide();
    } else {
        waveformNote_->setText(QStringLiteral("No plot: ") + error);
    }
    layout->addStretch(1);

    body_->setVisible(false);
    window->resize(720, 900);
}

DesignSheet::~DesignSheet() = default;

void DesignSheet::AddEntries(QWidget& parent) {
    for (std::size_t i = 0; i < kEntries; ++i) {
        Entry& entry = entries_.at(i);
        entry.edit = new QLineEdit(&parent);
        entry.edit->setAccessibleName(EntryCaption(i));
        entry.edit->setMaximumWidth(entry.edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                    16);
        if (i == kInductorResistance) entry.edit->setPlaceholderText(QStringLiteral("not given"));
        entry.refusal = new QLabel(&parent);
        entry.refusal->setAccessibleName(EntryCaption(i) + QStringLiteral(" refused"));
        // A user's text changes the sheet at once; the sheet's own texts do not.
        QObject::connect(entry.edit, &QLineEdit::textEdited, window_.get(),
                         [this] { Guarded([this] { Recompute(); }); });
    }
}

void DesignSheet::ShowDesign(Topology topology, const CalculatedDesign& design) {
    shown_ = ShownDesign{topology, design};
    for (Entry& entry : entries_) {
        entry.edit->setModified(false);
        entry.refusal->clear();
    }
    waiting_->setVisible(false);
    // The sheet is far taller than a screen at its first design, and its scroll bar stays from
    // then on: its tables are laid out once at the width they keep, and do not rewrap when an
    // edit makes the sheet shorter or longer than its window.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->setVisible(true);
    Recompute();
}

std::optional<double> DesignSheet::ReadEntry(std::size_t index, bool& refused) const {
    const Entry& entry = entries_.at(index);
    // The inductor's resistance may be taken out again: its loss is then left out.
    if (index == kInductorResistance && entry.edit->text().trimmed().isEmpty()) {
        entry.refusal->clear();
        return std::nullopt;
    }
    const std::optional<double> value = WholeNumber(entry.edit->text().toStdString());
    const bool isPart = index >= kCtEntry && index < kCtEntry + kEntryParts.size();
    const GivenPart part = isPart ? kEntryParts.at(index - kCtEntry) : nullptr;
    std::optional<ParamRange> range;
    if (index == kVinMaxEntry) range = VinMaxRange(shown_->design.params.Vin);
    if (part == &PartChoices::CT) range = GivenPartRange(shown_->topology, part);
    QString refusal;
    if (!value || std::isnan(*value)) {
        refusal = QStringLiteral("Not a number");
    } else if (isPart ? !IsGivenPartAccepted(shown_->topology, part, *value)
                      : !IsUsablePart(*value) || (range && !InRange(*value, *range))) {
        refusal = QStringLiteral("Refused: ") + RangeWords(range.value_or(ParamRange{}));
    }
    entry.refusal->setText(refusal);
    if (!refusal.isEmpty()) {
        refused = true;
        return std::nullopt;
    }
    return value;
}

void DesignSheet::Recompute() {
    if (!shown_) return;
    bool refused = false;
    const auto edited = [this, &refused](std::size_t index) -> std::optional<double> {
        if (!entries_.at(index).edit->isModified()) {
            entries_.at(index).refusal->clear();
            return std::nullopt;
        }
        return ReadEntry(index, refused);
    };
    const std::optional<double> vinMax = edited(kVinMaxEntry);
    PartChoices choices;
    for (std::size_t i = 0; i < kEntryParts.size(); ++i) {
        const std::size_t index = kCtEntry + i;
        if (index != kR1Entry && index != kR2Entry) choices.*kEntryParts.at(i) = edited(index);
    }
    // The divider is one choice: an edited resistor is used with the other as it stands, so
    // that the sheet always gives the pair whole.
    if (entries_[kR1Entry].edit->isModified() || entries_[kR2Entry].edit->isModified()) {
        choices.R1 = ReadEntry(kR1Entry, refused);
        choices.R2 = ReadEntry(kR2Entry, refused);
    } else {
        edited(kR1Entry);
        edited(kR2Entry);
    }
    const std::optional<double> inductorResistance = edited(kInductorResistance);
    if (refused) return;
    // All of it before any of it is shown: a fault leaves the sheet on the last design it could
    // compute, whose report Save report then writes.
    ReviewedDesign reviewed =
        ReviewDesign(shown_->topology, shown_->design, vinMax, choices, inductorResistance);
    const DesignWaveforms waveforms =
        IdealWaveforms(reviewed.topology, reviewed.design.params, reviewed.partsReview.asBuilt);
    reviewed_ = std::move(reviewed);
    ShowReview(reviewed_->partsReview);
    ShowLosses(*losses_, *lossNote_, reviewed_->losses, reviewed_->design.params.Vsat);
    ShowWaveforms(waveforms);
}

void DesignSheet::ShowWaveforms(const DesignWaveforms& waveforms) {
    if (waveforms_ == nullptr) return;
    const std::string svg = WaveformSvg(waveforms);
    waveforms_->setVisible(!svg.empty());
    waveformNote_->setText(svg.empty() ? QStringLiteral("None: the converter regulates at "
                                                        "neither end of the input range.")
                                       : QString());
    waveformNote_->setVisible(svg.empty());
    if (!svg.empty()) {
        QString error;
        SheetModule(error)->showDrawing(*waveforms_, QByteArray::fromStdString(svg));
    }
}

void DesignSheet::ShowReview(const PartsReview& review) {
    const AsBuilt& built = review.asBuilt;
    // The entries the user has not changed show what the design is built with.
    const std::array<double, kInductorResistance> values{
        built.range.vinMax, built.parts.CT, built.parts.L, built.parts.CO,
        built.parts.Rsc,    built.parts.R1, built.parts.R2};
    for (std::size_t i = 0; i < kEntries; ++i) {
        QLineEdit* edit = entries_.at(i).edit;
        if (edit->isModified()) continue;
        edit->setText(i < values.size() ? Text(ShortestText(values.at(i))) : QString());
    }
    ShowVerdict(review);
    advice_->setRowCount(0);
    int row = 0;
    for (const Advice& a : review.advice) {
        SetCell(*advice_, row, 0, SeverityWord(a.severity));
        advice_->item(row, 0)->setIcon(SeverityIcon(a.severity));
        SetCell(*advice_, row, 1, Text(a.message));
        ++row;
    }
    FitToContents(*advice_);
    ShowParts(review);
    ShowAsBuilt(built);
}

void DesignSheet::ShowVerdict(const PartsReview& review) {
    const Verdict verdict = DesignVerdict(review.asBuilt, review.advice);
    verdict_->setText(Text(verdict.text));
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText,
                     VerdictColour(verdict.worst, palette.color(QPalette::Window)));
    verdict_->setPalette(palette);
    const int side = verdict_->fontMetrics().height();
    // A design within every rating gets a tick, not the notes' sign.
    const QIcon icon = verdict.worst == Severity::Information
                           ? window_->style()->standardIcon(QStyle::SP_DialogApplyButton)
                           : SeverityIcon(verdict.worst);
    verdictIcon_->setPixmap(icon.pixmap(side, side));
}

void DesignSheet::ShowParts(const PartsReview& review) {
    const PreferredParts& preferred = review.preferred;
    const AsBuilt& built = review.asBuilt;
    const CalculatedDesign& design = shown_->design;
    const auto computed = [](const std::optional<PreferredChoice>& choice, double value) {
        return Text(FixedTextNearest19(choice ? choice->computed : value, kResultDecimals));
    };
    const auto standard = [](const std::optional<PreferredChoice>& choice) {
        return choice ? Text(ChoiceText(*choice)) : QStringLiteral("none");
    };
    const QString pair =
        preferred.feedback ? Text(PairText(*preferred.feedback)) : QStringLiteral("none");
    struct Line {
        QString computed, standard, rating;
    };
    const std::array<Line, 6> lines{{
        {computed(preferred.CT, design.params.CT), standard(preferred.CT), {}},
        {computed(preferred.L, design.results.L), standard(preferred.L),
         QStringLiteral("Peak %1; saturation above the current limit, %2 mA")
             .arg(HighestText(built, &OperatingPoint::switchPeak, "mA"),
                  Text(FixedTextNearest(built.limitHigh, 0)))},
        {computed(preferred.CO, design.results.CO), standard(preferred.CO),
         QStringLiteral("Working voltage above %1 V")
             .arg(Text(FixedTextNearest(std::abs(built.Vout), 2)))},
        {computed(preferred.Rsc, design.results.Rsc), standard(preferred.Rsc),
         HighestText(built, &OperatingPoint::rscPower, "W")},
        {Text(FixedTextNearest19(design.params.R1, kResultDecimals)), pair, {}},
        {computed(preferred.R2, design.results.R2), standard(preferred.R2), {}},
    }};
    parts_->setRowCount(0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        SetCell(*parts_, row, 0, EntryCaption(kCtEntry + i));
        SetCell(*parts_, row, 1, lines.at(i).computed);
        SetCell(*parts_, row, 2, lines.at(i).standard);
        SetCell(*parts_, row, 3, Text(ShortestText(built.parts.*kBuildParts.at(i).second)));
        SetCell(*parts_, row, 4, lines.at(i).rating);
    }
    // The semiconductors are given; what they must stand comes from the design as built.
    const int diode = static_cast<int>(lines.size());
    SetCell(*parts_, diode, 0, QStringLiteral("D1 (1N5819)"));
    SetCell(*parts_, diode, 4,
            QStringLiteral("Reverse %1; average %2")
                .arg(HighestText(built, &OperatingPoint::diodeVoltage, "V"),
                     HighestText(built, &OperatingPoint::diodeAverage, "mA")));
    SetCell(*parts_, diode + 1, 0, QStringLiteral("MC34063"));
    SetCell(*parts_, diode + 1, 4,
            QStringLiteral("Switch peak %1; switch off-state %2; supply %3; "
                           "dissipation %4")
                .arg(HighestText(built, &OperatingPoint::switchPeak, "mA"),
                     HighestText(built, &OperatingPoint::switchVoltage, "V"),
                     HighestText(built, &OperatingPoint::chipSupply, "V"),
                     HighestText(built, &OperatingPoint::chipPower, "W")));
    FitToContents(*parts_);
}

void DesignSheet::ShowAsBuilt(const AsBuilt& built) {
    asBuilt_->setRowCount(0);
    int row = 0;
    for (const PointFigure& figure : kPointFigures) {
        SetCell(*asBuilt_, row, 0, Text(std::string(figure.caption)));
        SetCell(*asBuilt_, row, 1, FigureText(built.atVinMin, figure.member));
        SetCell(*asBuilt_, row, 2, FigureText(built.atVinMax, figure.member));
        ++row;
    }
    SetCell(*asBuilt_, row, 0, QStringLiteral("Current limit (mA)"));
    SetCell(
        *asBuilt_, row, 1,
        Text(FixedTextNearest(built.limitLow, 0) + " to " + FixedTextNearest(built.limitHigh, 0)));
    asBuilt_->setSpan(row, 1, 1, 2);
    ++row;
    SetCell(*asBuilt_, row, 0, QStringLiteral("Vout from R1/R2 (V)"));
    SetCell(*asBuilt_, row, 1,
            Text(FixedTextNearest(built.Vout, 2) + " (" +
                 SignedPercentText(built.VoutDeviation, 1) + ")"));
    asBuilt_->setSpan(row, 1, 1, 2);
    FitToContents(*asBuilt_);
}

}  // namespace corvalen
