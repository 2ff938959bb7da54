#include "main_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QWidget>

#include "about_box.h"
#include "design_sheet.h"
#include "design_text.h"
#include "guard.h"
#include "place_beside.h"

namespace corvalen {

MainMenu::MainMenu(QWidget& window) : QObject(&window), window_(window) {
    // The widget's own actions make the menu, so a right click on any control that has no menu
    // of its own opens it.
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction* sheet = Add(QStringLiteral("&Design sheet"), {});
    sheet->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_D)});
    connect(sheet, &QAction::triggered, this, [this] { Guarded([this] { OpenDesignSheet(); }); });
    copyDesign_ = Add(QStringLiteral("&Copy design"), QKeySequence::Copy);
    copyDesign_->setEnabled(false);
    connect(copyDesign_, &QAction::triggered, this, [this] { Guarded([this] { CopyDesign(); }); });
    QAction* about = Add(QStringLiteral("&About Corvalen"), {});
    connect(about, &QAction::triggered, this, [] { Guarded([] { ShowAboutBox(); }); });
}

MainMenu::~MainMenu() = default;

QAction* MainMenu::Add(const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window_.addAction(action);
    return action;
}

void MainMenu::SetDesign(Topology topology, const CalculatedDesign& design) {
    design_ = ShownDesign{topology, design};
    copyDesign_->setEnabled(true);
    if (sheet_) sheet_->ShowDesign(topology, design);
}

void MainMenu::OpenDesignSheet() {
    if (!sheet_) {
        sheet_ = std::make_unique<DesignSheet>();
        sheet_->Window().setWindowIcon(window_.windowIcon());
        if (design_) sheet_->ShowDesign(design_->topology, design_->design);
        PlaceBeside(sheet_->Window(), window_);
    }
    QWidget& sheet = sheet_->Window();
    sheet.show();
    sheet.raise();
    sheet.activateWindow();
}

void MainMenu::CopyDesign() const {
    if (!design_) return;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(DesignPlainText(design_->topology, design_->design)));
    data->setData(QStringLiteral("text/markdown"),
                  QByteArray::fromStdString(DesignMarkdown(design_->topology, design_->design)));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace corvalen
