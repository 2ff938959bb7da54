#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "calculate.h"

class QAction;
class QKeySequence;
class QWidget;

namespace corvalen {

class DesignSheet;

// The main window's context menu, opened by the right button anywhere outside an edit (an edit
// keeps its own), and the shortcuts of its entries, which work anywhere in the window. The
// entries stand in this order: "Design sheet" (F2, and Ctrl+D while no edit has the focus),
// "Copy design" (Ctrl+C while no edit has the focus; an edit copies its own text), "About
// Corvalen".
class MainMenu : public QObject {
    Q_OBJECT

  public:
    explicit MainMenu(QWidget& window);
    ~MainMenu() override;
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // The design that the results on the screen come from, which Copy design copies; until the
    // first, Copy design is not available.
    void SetDesign(Topology topology, const CalculatedDesign& design);

    // Puts the design on the clipboard as plain text and as a Markdown table.
    void CopyDesign() const;

    // Shows the design sheet in front, made the first time and then placed beside the window.
    void OpenDesignSheet();

  private:
    QAction* Add(const QString& text, const QKeySequence& shortcut);

    QWidget& window_;
    QAction* copyDesign_;
    struct ShownDesign {
        Topology topology;
        CalculatedDesign design;
    };
    std::optional<ShownDesign> design_;
    // Made when first opened, so that the window starts no slower; a window of its own.
    std::unique_ptr<DesignSheet> sheet_;
};

}  // namespace corvalen
