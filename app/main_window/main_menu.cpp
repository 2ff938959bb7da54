// SPDX-License-Identifier: MIT
// Implements main_menu.h: the main window's context menu and the shortcuts of its entries.
#include "app/main_window/main_menu.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QTimerEvent>
#include <QWidget>

#include "app/boxes/about_box.h"
#include "app/boxes/user_guide.h"
#include "app/platform/guard.h"
#include "app/sheet/design_sheet.h"
#include "app/sheet/report_file.h"
#include "app/sheet/sheet_fonts.h"
#include "app/sheet/sheet_module_loader.h"
#include "app/widgets/place_beside.h"
#include "core/fields/design_text.h"

namespace corvalen {

MainMenu::MainMenu(QWidget& window) : QObject(&window), window_(window) {
    // The widget's own actions make the menu, so a right click on any control that has no menu
    // of its own opens it.
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction* sheet = Add(QStringLiteral("&Design sheet"), {});
    sheet->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_D)});
    connect(sheet, &QAction::triggered, this, [this] { Guarded([this] { OpenDesignSheet(); }); });
    QAction* copy = Add(QStringLiteral("&Copy design"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { Guarded([this] { CopyDesign(); }); });
    QAction* save = Add(QStringLiteral("&Save report..."), QKeySequence::Save);
    connect(save, &QAction::triggered, this,
            [this] { Guarded([this] { SaveReportFile(window_, ReportedDesign()); }); });
    QAction* print = Add(QStringLiteral("&Print..."), QKeySequence::Print);
    connect(print, &QAction::triggered, this,
            [this] { Guarded([this] { PrintReportPages(window_, ReportedDesign()); }); });
    designActions_ = {copy, save, print};
    for (QAction* action : designActions_) action->setEnabled(false);
    QAction* about = Add(QStringLiteral("&About Corvalen"), {});
    connect(about, &QAction::triggered, this, [] { Guarded([] { ShowAboutBox(); }); });
    // Not in the menu: the key that asks for help everywhere.
    auto* guide = new QShortcut(QKeySequence::HelpContents, &window_);
    connect(guide, &QShortcut::activated, this, [] { Guarded([] { OpenUserGuide(); }); });
    window.installEventFilter(this);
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

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        watched->removeEventFilter(this);
        Guarded([] { PreloadSheetModule(); });
        fontsTimer_.start(0, this);
    }
    return false;
}

void MainMenu::timerEvent(QTimerEvent* event) {
    if (event->timerId() != fontsTimer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    bool more = false;
    Guarded([this, &more] { more = LoadSheetFontsStep(fontsStep_++); });
    if (!more) fontsTimer_.stop();
}

void MainMenu::SetDesign(Topology topology, const CalculatedDesign& design) {
    design_ = ShownDesign{topology, design};
    for (QAction* action : designActions_) action->setEnabled(true);
    if (sheet_) sheet_->ShowDesign(topology, design);
}

void MainMenu::OpenDesignSheet() {
    fontsTimer_.stop();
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

ReviewedDesign MainMenu::ReportedDesign() const {
    if (sheet_ && sheet_->Shown()) return *sheet_->Shown();
    return ReviewDesign(design_->topology, design_->design);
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
