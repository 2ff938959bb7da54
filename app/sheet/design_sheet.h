// SPDX-License-Identifier: MIT
// The design sheet.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/analysis/waveforms.h"
#include "core/converter/calculate.h"
#include "core/parts/given_parts.h"
#include "core/review/reviewed_design.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QTableWidget;
class QWidget;

namespace corvalen {

// The design sheet: a window of its own beside the main window that shows everything the core
// knows of the main window's last calculated design, top to bottom: the verdict, the highest
// input voltage and the parts used (each editable, each starting as the suggested standard
// part), the advice, the parts table, the design as built at both ends of the input range, its
// losses and efficiency, and the plot of its ideal waveforms.
// Its edits recompute the sheet at once and never reach the main window. It holds its window
// rather than being one: a subclass of QWidget would add its vtable's Qt symbols to what the
// program binds as it starts, before any sheet exists.
class DesignSheet {
  public:
    DesignSheet();
    ~DesignSheet();
    DesignSheet(const DesignSheet&) = delete;
    DesignSheet& operator=(const DesignSheet&) = delete;

    [[nodiscard]] QWidget& Window() const { return *window_; }

    // Shows a design the main window has just calculated, with every edit back at its default.
    void ShowDesign(Topology topology, const CalculatedDesign& design);

    // The design as the sheet shows it, with the user's parts; none before the first design.
    [[nodiscard]] const std::optional<ReviewedDesign>& Shown() const { return reviewed_; }

  private:
    // Vin(max), then the parts in the core's order: CT, L, CO, Rsc, R1, R2, and last the
    // inductor's resistance, which has no standard part and is left out until typed.
    static constexpr std::size_t kVinMaxEntry = 0;
    static constexpr std::size_t kCtEntry = 1;
    static constexpr std::size_t kR1Entry = 5;
    static constexpr std::size_t kR2Entry = 6;
    static constexpr std::size_t kInductorResistance = 7;
    static constexpr std::size_t kEntries = 8;
    // The part each part's entry gives, from kCtEntry on.
    static constexpr std::array<GivenPart, 6> kEntryParts{&PartChoices::CT, &PartChoices::L,
                                                          &PartChoices::CO, &PartChoices::Rsc,
                                                          &PartChoices::R1, &PartChoices::R2};
    struct Entry {
        QLineEdit* edit;
        QLabel* refusal;
    };

    void AddEntries(QWidget& parent);
    // Reads the entries the user has changed and reviews the design with them; an entry that
    // is refused says so beside itself, and the sheet keeps what it showed.
    void Recompute();
    std::optional<double> ReadEntry(std::size_t index, bool& refused) const;
    void ShowReview(const PartsReview& review);
    void ShowVerdict(const PartsReview& review);
    void ShowParts(const PartsReview& review);
    void ShowAsBuilt(const AsBuilt& built);
    void ShowWaveforms(const DesignWaveforms& waveforms);

    struct ShownDesign {
        Topology topology;
        CalculatedDesign design;
    };
    std::optional<ShownDesign> shown_;
    std::optional<ReviewedDesign> reviewed_;

    std::unique_ptr<QWidget> window_;

    QLabel* waiting_;
    QScrollArea* scroll_;
    QWidget* body_;
    QLabel* verdictIcon_;
    QLabel* verdict_;
    std::array<Entry, kEntries> entries_{};
    QTableWidget* advice_;
    QTableWidget* parts_;
    QTableWidget* asBuilt_;
    QTableWidget* losses_;
    QLabel* lossNote_;
    // The plot, drawn by the sheet's module; null where the module could not be loaded.
    QWidget* waveforms_ = nullptr;
    QLabel* waveformNote_;
};

}  // namespace corvalen
