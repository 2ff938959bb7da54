// SPDX-License-Identifier: MIT
// What screen readers hear first of a result from the previous calculation.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "app/main_window/form_mc34063.h"

namespace corvalen::test {

// What screen readers hear first of a result from the previous calculation.
// NOLINTNEXTLINE(cert-err58-cpp): a test's text, made before any test runs
inline const QString kStaleDescription = QStringLiteral(
    "From the previous calculation: the parameters or the circuit have changed since.");

// The accessible names of the edits and of the result fields, top to bottom.
const QStringList& EditNames();
const QStringList& ResultNames();
// The edits' texts at start, top to bottom.
QStringList DefaultEditTexts();

// A new main form, shown; the caller waits for it to become active.
std::unique_ptr<TForm_MC34063> ShowNewForm();

// The child of `form` with that accessible name, or null.
template <class Widget>
Widget* Named(const QWidget& form, const QString& name) {
    const QList<Widget*> widgets = form.findChildren<Widget*>();
    const auto found = std::find_if(widgets.begin(), widgets.end(), [&](const Widget* widget) {
        return widget->accessibleName() == name;
    });
    return found != widgets.end() ? *found : nullptr;
}

QLineEdit* Edit(const QWidget& form, const QString& name);
QLabel* Result(const QWidget& form, const QString& name);
QPushButton* CalculateButton(const QWidget& form);

// Replaces an edit's text the way a user does: click into it, select all, type.
void TypeInto(QLineEdit* edit, const QString& text);
// Brings a tab to the front with a click on its tab.
void ClickTab(TForm_MC34063& form, const QString& title);
// Brings the tab to the front, types each edit's text (`edits` holds name and text in turns)
// and clicks Calculate.
void CalculateOn(TForm_MC34063& form, const QString& tab, const QStringList& edits);

// The window's action (a context menu entry) with that text, without its mnemonic mark.
QAction* MenuAction(const QWidget& form, const QString& text);
// The top-level window with that caption, or null.
QWidget* WindowTitled(const QString& caption);

// Opens the context menu of `widget` as a right click at its centre does, and returns its
// entries, each as its text and its shortcut, with "(off)" after a disabled one; the menu is
// closed again. An empty list when no menu opens.
QStringList ContextMenuEntries(QWidget* widget);

// A tooltip's words, a line for each paragraph.
QStringList ToolTipLines(const QWidget& widget);

QStringList EditTexts(const QWidget& form);
QStringList ResultTexts(const QWidget& form);

// The accessible name of the widget with the keyboard focus; "tab strip" for the page control's
// tab bar.
QString FocusName(const TForm_MC34063& form);

}  // namespace corvalen::test
