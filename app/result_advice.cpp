#include "result_advice.h"

#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "advice.h"
#include "preferred_values.h"

namespace corvalen {
namespace {

// A red frame and a faint red tint: the text keeps the palette's colour, so it stays legible on
// light and dark themes, and the frame keeps the field's one-pixel width, so nothing moves.
const char* const kErrorStyle =
    "QLabel { border: 1px solid rgb(211, 47, 47); background-color: rgba(211, 47, 47, 40); }";
const char* const kErrorProperty = "corvalenAdviceError";

const std::optional<PreferredChoice>* ChoiceFor(const PreferredParts& parts, ResultField field) {
    switch (field) {
        case ResultField::L:
            return &parts.L;
        case ResultField::CO:
            return &parts.CO;
        case ResultField::Rsc:
            return &parts.Rsc;
        case ResultField::R2:
            return &parts.R2;
        default:
            return nullptr;
    }
}

bool Concerns(const Advice& advice, ResultField field) {
    if (advice.fields.empty()) return advice.severity != Severity::Information;
    return std::find(advice.fields.begin(), advice.fields.end(), field) != advice.fields.end();
}

QString SeverityLabel(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("Error: ");
        case Severity::Warning:
            return QStringLiteral("Warning: ");
        case Severity::Information:
            break;
    }
    return QStringLiteral("Note: ");
}

struct FieldAdvice {
    QStringList lines;
    bool error = false;
};

FieldAdvice AdviceFor(ResultField field, const PreferredParts& parts,
                      const std::vector<Advice>& advice) {
    FieldAdvice result;
    QStringList& lines = result.lines;
    if (const auto* choice = ChoiceFor(parts, field); choice != nullptr && choice->has_value()) {
        lines << QStringLiteral("Standard part: ") + QString::fromStdString(ChoiceText(**choice));
    }
    if (field == ResultField::R2 && parts.feedback) {
        lines << QStringLiteral("Standard pair R1 / R2: ") +
                     QString::fromStdString(PairText(*parts.feedback));
    }
    for (const Advice& a : advice) {
        if (!Concerns(a, field)) continue;
        lines << SeverityLabel(a.severity) + QString::fromStdString(a.message);
        result.error = result.error || a.severity == Severity::Error;
    }
    return result;
}

}  // namespace

void ShowResultAdvice(const ResultLabels& labels, Topology topology,
                      const CalculatedDesign& design) {
    const PreferredParts parts = ChoosePreferredParts(design.params, design.results);
    const std::vector<Advice> advice =
        Advise(topology, design.params, design.results, std::nullopt);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const FieldAdvice field = AdviceFor(static_cast<ResultField>(i), parts, advice);
        StaticText* label = labels[i];
        label->SetNotes(field.lines);
        label->setAccessibleDescription(field.lines.join(QLatin1Char('\n')));
        label->setProperty(kErrorProperty, field.error);
        label->setStyleSheet(field.error ? QString::fromLatin1(kErrorStyle) : QString());
    }
}

void ClearResultAdvice(const ResultLabels& labels) {
    for (StaticText* label : labels) {
        label->SetNotes({});
        label->setAccessibleDescription(QString());
        label->setProperty(kErrorProperty, false);
        label->setStyleSheet(QString());
    }
}

bool HasErrorMark(const QLabel& label) { return label.property(kErrorProperty).toBool(); }

}  // namespace corvalen
