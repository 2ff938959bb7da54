// SPDX-License-Identifier: MIT
// Tests of the schematics' rasters against their sources.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvalen {
namespace {

// The chip rectangle and pin rows each picture must show, from the layout table.
struct SchematicCase {
    const char* file;
    int left, top, right, bottom;
    std::array<int, 4> leftPinRows;   // pins 8, 7, 6, 5
    std::array<int, 4> rightPinRows;  // pins 1, 2, 3, 4
};

void PrintTo(const SchematicCase& c, std::ostream* os) { *os << c.file; }

const SchematicCase kSchematics[] = {
    {"step_down.png", 78, 32, 303, 323, {51, 130, 210, 293}, {51, 138, 211, 293}},
    {"step_up.png", 85, 43, 303, 327, {69, 144, 227, 304}, {69, 151, 217, 304}},
    {"inverter.png", 67, 24, 285, 306, {50, 128, 203, 291}, {50, 133, 209, 291}},
};

constexpr int kDark = 64;    // a wire or dash pixel is at most this grey
constexpr int kLight = 192;  // background, allowing for faint anti-aliasing
constexpr int kPinSpan = 8;  // pin wires run at least this far outside the rectangle

class SchematicRasterTest : public testing::TestWithParam<SchematicCase> {
  protected:
    void SetUp() override {
        const QString path = QStringLiteral(CORVALEN_SCHEMATICS_DIR "/") + GetParam().file;
        ASSERT_TRUE(image_.load(path)) << path.toStdString();
    }

    int Grey(int x, int y) const { return qGray(image_.pixel(x, y)); }

    bool IsPinRow(int y, bool leftSide) const {
        const auto& rows = leftSide ? GetParam().leftPinRows : GetParam().rightPinRows;
        return std::find(rows.begin(), rows.end(), y) != rows.end();
    }

    // Lengths of the alternating dark and light runs along one line of the outline;
    // pixels for which darkAt has no answer (a pin wire crosses there) are left out.
    struct Runs {
        std::vector<int> dark, light;
    };
    template <typename DarkAt>
    static Runs RunsAlong(int from, int to, DarkAt darkAt) {
        Runs runs;
        int length = 0;
        bool dark = true;
        for (int i = from; i <= to; ++i) {
            const auto d = darkAt(i);
            if (!d.has_value()) continue;
            if (*d != dark) {
                (dark ? runs.dark : runs.light).push_back(length);
                dark = *d;
                length = 0;
            }
            ++length;
        }
        (dark ? runs.dark : runs.light).push_back(length);
        return runs;
    }

    QImage image_;
};

TEST_P(SchematicRasterTest, IsFourHundredSquareEightBitGrey) {
    EXPECT_EQ(image_.width(), 400);
    EXPECT_EQ(image_.height(), 400);
    // Format_Grayscale8 means the file itself holds one grey byte per pixel.
    EXPECT_EQ(image_.format(), QImage::Format_Grayscale8);
}

TEST_P(SchematicRasterTest, IsBlackLineArtOnWhite) {
    for (const auto [x, y] : {std::array{0, 0}, {399, 0}, {0, 399}, {399, 399}}) {
        EXPECT_EQ(Grey(x, y), 255) << "corner " << x << "," << y;
    }
    long white = 0, black = 0;
    for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) {
            white += Grey(x, y) == 255;
            black += Grey(x, y) == 0;
        }
    }
    const long all = long{image_.width()} * image_.height();
    EXPECT_GT(white, all * 8 / 10) << "background is not white";
    EXPECT_GT(black, all / 50) << "too little black line art";
}

TEST_P(SchematicRasterTest, ChipOutlineIsTwoPixelDashesAtTheLayoutCorners) {
    const SchematicCase& c = GetParam();
    for (const auto [x, y] :
         {std::array{c.left, c.top}, {c.right, c.top}, {c.left, c.bottom}, {c.right, c.bottom}}) {
        EXPECT_LE(Grey(x, y), kDark) << "corner " << x << "," << y;
    }

    // Each side: the two stroke lines, and the lines just outside and inside them.
    struct Side {
        const char* name;
        bool vertical;
        int line, inward, from, to;
        bool pins, leftPins;
    };
    const Side sides[] = {
        {"left", true, c.left, +1, c.top, c.bottom, true, true},
        {"right", true, c.right, -1, c.top, c.bottom, true, false},
        {"top", false, c.top, +1, c.left, c.right, false, false},
        {"bottom", false, c.bottom, -1, c.left, c.right, false, false},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        const auto at = [&](int across, int along) {
            return s.vertical ? Grey(across, along) : Grey(along, across);
        };
        // Pixels away from the corners, off the pin rows.
        const auto along = [&](int i) { return i > s.from + 2 && i < s.to - 2; };
        const auto crossed = [&](int i) { return s.pins && IsPinRow(i, s.leftPins); };

        for (const int offset : {0, 1}) {
            const int line = s.line + offset * s.inward;
            const Runs runs = RunsAlong(s.from, s.to, [&](int i) -> std::optional<bool> {
                if (crossed(i)) return std::nullopt;
                return at(line, i) <= kDark;
            });
            ASSERT_GE(runs.light.size(), 10u) << "no dash pattern on line " << line;
            for (const int n : runs.light) EXPECT_TRUE(n >= 2 && n <= 4) << "gap of " << n;
            // The end dashes may be cut by a corner; the others are whole.
            for (size_t i = 1; i + 1 < runs.dark.size(); ++i) {
                EXPECT_TRUE(runs.dark[i] >= 12 && runs.dark[i] <= 14) << "dash of " << runs.dark[i];
            }
        }
        for (const int beside : {s.line - s.inward, s.line + 2 * s.inward}) {
            int darkCount = 0;
            for (int i = s.from; i <= s.to; ++i) {
                if (along(i) && !crossed(i)) darkCount += at(beside, i) < kLight;
            }
            EXPECT_EQ(darkCount, 0) << "outline wider than 2 pixels or misplaced at " << beside;
        }
    }
}

TEST_P(SchematicRasterTest, PinWiresLeaveTheOutlineOnTheirRows) {
    const SchematicCase& c = GetParam();
    for (int pin = 0; pin < 4; ++pin) {
        for (const bool leftSide : {true, false}) {
            const int y = leftSide ? c.leftPinRows[pin] : c.rightPinRows[pin];
            const int x0 = leftSide ? c.left - kPinSpan : c.right + 1;
            SCOPED_TRACE(testing::Message() << (leftSide ? "left" : "right") << " pin row " << y);
            for (int x = x0; x < x0 + kPinSpan; ++x) {
                EXPECT_LE(Grey(x, y), kDark) << "no wire at " << x;
                // The pin number sits above the wire; below it there is nothing.
                EXPECT_GE(Grey(x, y + 3), kLight) << "not a one-pixel wire at " << x;
            }
        }
    }
}

TEST_P(SchematicRasterTest, NoWireEntersTheChipAtPinSix) {
    const SchematicCase& c = GetParam();
    const int row = c.leftPinRows[2];
    for (int x = c.left + 2; x <= c.left + 10; ++x) {
        EXPECT_GE(Grey(x, row), kLight) << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SchematicRasterTest, testing::ValuesIn(kSchematics),
                         [](const testing::TestParamInfo<SchematicCase>& info) {
                             std::string name = info.param.file;
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

// The finer rasters for scaled screens: the same drawing, rendered at 1.5 and 2 times the size.
struct ScaledCase {
    const char* name;
    const char* suffix;
    int size;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name << c.suffix; }

class ScaledRasterTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledRasterTest, ShowsTheSameDrawingAsTheFourHundredPixelOne) {
    const ScaledCase& c = GetParam();
    const QString dir = QStringLiteral(CORVALEN_SCHEMATICS_DIR "/");
    QImage scaled, base;
    ASSERT_TRUE(scaled.load(dir + c.name + c.suffix + ".png"));
    ASSERT_TRUE(base.load(dir + c.name + ".png"));
    EXPECT_EQ(scaled.format(), QImage::Format_Grayscale8);
    ASSERT_EQ(scaled.size(), QSize(c.size, c.size));

    // Brought back to 400 x 400, every dark pixel of the base picture is dark there too, and the
    // two differ little on average.
    const QImage reduced = scaled.scaled(400, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long difference = 0;
    int missing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const int want = qGray(base.pixel(x, y)), got = qGray(reduced.pixel(x, y));
            difference += std::abs(want - got);
            missing += want <= kDark && got >= kLight;
        }
    }
    EXPECT_EQ(missing, 0) << "line art missing";
    constexpr long kPixels = 400L * 400L;
    EXPECT_LT(difference / kPixels, 12) << "mean difference per pixel";
}

const ScaledCase kScaled[] = {
    {"step_down", "@1.5x", 600}, {"step_down", "@2x", 800},  {"step_up", "@1.5x", 600},
    {"step_up", "@2x", 800},     {"inverter", "@1.5x", 600}, {"inverter", "@2x", 800},
};

INSTANTIATE_TEST_SUITE_P(Pictures, ScaledRasterTest, testing::ValuesIn(kScaled),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name + (info.param.size == 600 ? "OneAndAHalf" : "Double");
                         });

}  // namespace
}  // namespace corvalen
