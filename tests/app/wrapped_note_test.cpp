// SPDX-License-Identifier: MIT
// The wrapped note answers every height question as Qt's label does, also after its text or
// font changed since it last answered for that width.
#include <QLabel>
#include <QTest>

#include "app/widgets/wrapped_note.h"

namespace {

constexpr const char* kShort = "The Vsat of 0.20 V is below the data sheet's typical.";
constexpr const char* kLong =
    "The Vsat of 0.20 V is below the data sheet's typical 0.45 V for this circuit's switch: the "
    "last two columns estimate the converter at the typical figure.";

// Qt's own label with the same text and font, word-wrapped and selectable as the note is.
int QtHeight(const QString& text, const QFont& font, int width) {
    QLabel label(text);
    label.setFont(font);
    label.setWordWrap(true);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label.heightForWidth(width);
}

}  // namespace

class WrappedNoteTest : public QObject {
    Q_OBJECT

  private slots:
    void answersAsQtsLabel() {
        corvalen::WrappedNote note(nullptr);
        const QList<int> widths{40, 200, 360, 640, 2000, 200};
        QFont bigger = note.font();
        bigger.setPointSizeF(bigger.pointSizeF() * 1.6);
        // Each step asks for every width, with what the step before left remembered.
        const QList<std::pair<QString, bool>> steps{
            {kShort, false}, {kLong, false}, {kLong, true}, {kShort, true}};
        for (const auto& [text, big] : steps) {
            note.setText(text);
            if (big) note.setFont(bigger);
            for (const int width : widths) {
                QCOMPARE(note.heightForWidth(width), QtHeight(text, note.font(), width));
            }
        }
    }
};

QTEST_MAIN(WrappedNoteTest)
#include "wrapped_note_test.moc"
