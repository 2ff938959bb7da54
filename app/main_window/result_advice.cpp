// SPDX-License-Identifier: MIT
// Implements result_advice.h: the seven result fields in display order.
#include "app/main_window/result_advice.h"

#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <algorithm>

#include "app/sheet/severity_word.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"
#include "core/review/parts_review.h"

namespace corvalen {
namespace {

bool Concerns(const Advice& advice, ResultField field) {
    if (advice.fields.empty()) return advice.severity != Severity::Information;
    return std::find(advice.fields.begin(), advice.fields.end(), field) != advice.fields.end();
}

struct FieldAdvice {
    QStringList lines;
    bool error = false;
};

FieldAdvice AdviceFor(ResultField field, const PreferredParts& parts,
                      const std::vector<Advice>& advice) {
    FieldAdvice result;
    QStringList& lines = result.lines;
    if (const auto* choice = PreferredFor(parts, field); choice != nullptr && choice->has_value()) {
        lines << QStringLiteral("Standard part: ") + QString::fromStdString(ChoiceText(**choice));
    }
    if (field == ResultField::R2 && parts.feedback) {
        lines << QStringLiteral("Standard pair R1 / R2: ") +
                     QString::fromStdString(PairText(*parts.feedback));
    }
    for (const Advice& a : advice) {
        if (!Concerns(a, field)) continue;
        lines << SeverityWord(a.severity) + QStringLiteral(": ") +
                     QString::fromStdString(a.message);
        result.error = result.error || a.severity == Severity::Error;
    }
    return result;
}

// A red tint over the field's own background: the text keeps the palette's colour, so it stays
// legible on light and dark themes, and the frame and font stay the form's, so nothing moves. A
// style sheet would replace the field's font with its parent's.
void MarkError(StaticText& label, bool error) {
    if (!error) {
        label.SetTint(std::nullopt);
        return;
    }
    const QColor base = label.parentWidget()->palette().color(QPalette::Window);
    const QColor red(211, 47, 47);
    constexpr float kTint = 0.3F;
    const auto mix = [](float from, float to) { return from + (to - from) * kTint; };
    label.SetTint(QColor::fromRgbF(mix(base.redF(), red.redF()), mix(base.greenF(), red.greenF()),
                                   mix(base.blueF(), red.blueF())));
}

}  // namespace

void ShowResultAdvice(const ResultLabels& labels, Topology topology,
                      const CalculatedDesign& design) {
    const PartsReview review = ReviewParts(topology, design.params, design.results);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const FieldAdvice field =
            AdviceFor(static_cast<ResultField>(i), review.preferred, review.advice);
        StaticText* label = labels[i];
        label->SetNotes(field.lines);
        MarkError(*label, field.error);
    }
}

void ClearResultAdvice(const ResultLabels& labels) {
    for (StaticText* label : labels) {
        label->SetNotes({});
        MarkError(*label, false);
    }
}

bool HasErrorMark(const QLabel& label) { return label.autoFillBackground(); }

}  // namespace corvalen
