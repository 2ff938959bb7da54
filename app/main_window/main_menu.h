// SPDX-License-Identifier: MIT
// The main window's context menu and the shortcuts of its entries.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "core/converter/calculate.h"
#include "core/review/reviewed_design.h"

class QAction;
class QKeySequence;
class QWidget;

namespace corvalen {

class DesignSheet;

// The main window's context menu, opened by the right button anywhere outside an edit (an edit
// keeps its own), and the shortcuts of its entries, which work anywhere in the window. The
// entries stand in this order: "Design sheet" (F2, and Ctrl+D while no edit has the focus),
// "Copy design" (Ctrl+C while no edit has the focus; an edit copies its own text), "Save
// report..." (Ctrl+S), "Print..." (Ctrl+P), "About Corvalen". F1 opens the user guide.
class MainMenu : public QObject {
    Q_OBJECT

  public:
    explicit MainMenu(QWidget& window);
    ~MainMenu() override;
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // The design that the results on the screen come from, which Copy design copies and the
    // report shows; until the first, neither is available.
    void SetDesign(Topology topology, const CalculatedDesign& design);

    // Puts the design on the clipboard as plain text and as a Markdown table.
    void CopyDesign() const;

    // Shows the design sheet in front, made the first time and then placed beside the window.
    void OpenDesignSheet();

  protected:
    // The first time the window becomes active, which it must be before F2 or a click can ask
    // for the sheet, the sheet's module starts loading in the background, and then its fonts
    // load.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    QAction* Add(const QString& text, const QKeySequence& shortcut);
    // The design with the parts the sheet shows, or with the standard parts while it has none.
    [[nodiscard]] ReviewedDesign ReportedDesign() const;

    QWidget& window_;
    // Available once there is a design.
    std::array<QAction*, 3> designActions_{};
    struct ShownDesign {
        Topology topology;
        CalculatedDesign design;
    };
    std::optional<ShownDesign> design_;
    // Made when first opened, so that the window starts no slower; a window of its own.
    std::unique_ptr<DesignSheet> sheet_;
    // Loads the sheet's fonts step by step once the activation's own events are handled, on
    // this thread, where Qt keeps its fonts; stopped when the sheet opens, which then loads what
    // is left itself.
    QBasicTimer fontsTimer_;
    int fontsStep_ = 0;
};

}  // namespace corvalen
