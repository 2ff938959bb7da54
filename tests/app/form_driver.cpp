// SPDX-License-Identifier: MIT
// Implements form_driver.h.
#include "tests/app/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace corvalen::test {

const QStringList& EditNames() {
    static const QStringList names{"Vin (min.)", "Vout",     "VF(5819)", "Vsat(Q1)",
                                   "Iout (mA)",  "Vrip(mV)", "CT (pF)",  "R1(Kom)"};
    return names;
}

const QStringList& ResultNames() {
    static const QStringList names{"Freq.(KHz)", "Ton(us)", "Toff(us)", "L(uH)",
                                   "CO(uF)",     "Rsc(om)", "R2(Kom)"};
    return names;
}

QStringList DefaultEditTexts() { return {"10", "5", "0.7", "0.2", "500", "100", "500", "10"}; }

std::unique_ptr<TForm_MC34063> ShowNewForm() {
    auto form = std::make_unique<TForm_MC34063>();
    form->show();
    return form;
}

QLineEdit* Edit(const QWidget& form, const QString& name) { return Named<QLineEdit>(form, name); }

QLabel* Result(const QWidget& form, const QString& name) { return Named<QLabel>(form, name); }

QPushButton* CalculateButton(const QWidget& form) {
    return Named<QPushButton>(form, QStringLiteral("Calculate"));
}

void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void ClickTab(TForm_MC34063& form, const QString& title) {
    QTabBar* bar = form.PgCtrl_Mode->tabBar();
    for (int index = 0; index < bar->count(); ++index) {
        if (bar->tabText(index) == title) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        }
    }
}

void CalculateOn(TForm_MC34063& form, const QString& tab, const QStringList& edits) {
    ClickTab(form, tab);
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
        TypeInto(Edit(form, edits[i]), edits[i + 1]);
    QTest::mouseClick(CalculateButton(form), Qt::LeftButton);
}

QAction* MenuAction(const QWidget& form, const QString& text) {
    const QList<QAction*> actions = form.actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&text](QAction* action) {
        return action->text().remove('&') == text;
    });
    return found != actions.end() ? *found : nullptr;
}

QWidget* WindowTitled(const QString& caption) {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [&caption](QWidget* window) {
        return window->windowTitle() == caption;
    });
    return found != windows.end() ? *found : nullptr;
}

QStringList ContextMenuEntries(QWidget* widget) {
    QStringList entries;
    // The menu runs its own loop inside the event, so it is read and closed from a timer.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            QString entry = action->text().remove(QLatin1Char('&'));
            if (!action->shortcut().isEmpty()) {
                entry += QLatin1Char('\t') + action->shortcut().toString();
            }
            if (!action->isEnabled()) entry += QStringLiteral(" (off)");
            entries << entry;
        }
        menu->close();
    });
    poll.start(10);
    const QPoint centre = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    return entries;
}

QStringList ToolTipLines(const QWidget& widget) {
    if (widget.toolTip().isEmpty()) return {};
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText().split(QLatin1Char('\n'));
}

QStringList EditTexts(const QWidget& form) {
    QStringList texts;
    for (const QString& name : EditNames()) texts << Edit(form, name)->text();
    return texts;
}

QStringList ResultTexts(const QWidget& form) {
    QStringList texts;
    for (const QString& name : ResultNames()) texts << Result(form, name)->text();
    return texts;
}

QString FocusName(const TForm_MC34063& form) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return QStringLiteral("(none)");
    if (focus == form.PgCtrl_Mode->tabBar()) return QStringLiteral("tab strip");
    return focus->accessibleName();
}

}  // namespace corvalen::test
