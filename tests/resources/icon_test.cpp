// SPDX-License-Identifier: MIT
// Tests of the program's icon files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtEndian>

#include <cstdlib>
#include <iterator>
#include <set>

namespace corvalen {
namespace {

constexpr char kIco[] = CORVALEN_RESOURCES_DIR "/icon/corvalen.ico";
constexpr char kPng[] = CORVALEN_RESOURCES_DIR "/icon/corvalen.png";
// The sizes of the icon, in the order of the .ico; the 32 x 32 image is corvalen.png, each other
// corvalen-N.png.
constexpr int kSizes[] = {32, 16, 24, 48, 64, 128, 256};

QString PngOfSize(int size) {
    return size == 32 ? QString::fromUtf8(kPng)
                      : QStringLiteral(CORVALEN_RESOURCES_DIR "/icon/corvalen-%1.png").arg(size);
}

QByteArray ReadAll(const char* path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

TEST(IconTest, IcoLeadsWithOne32x32ImageWithSixteenColoursAndAMask) {
    const QByteArray ico = ReadAll(kIco);
    ASSERT_GE(ico.size(), 6 + 16 + 40 + 64);
    EXPECT_EQ(U16(ico, 2), 1) << "not an icon file";
    ASSERT_EQ(U16(ico, 4), int(std::size(kSizes))) << "image count";
    EXPECT_EQ(quint8(ico[6]), 32);
    EXPECT_EQ(quint8(ico[7]), 32);
    EXPECT_EQ(quint8(ico[8]), 16) << "colour count";
    EXPECT_EQ(U16(ico, 12), 4) << "bits per pixel in the directory";

    const int bmp = int(U32(ico, 18));
    ASSERT_LE(qsizetype(bmp) + U32(ico, 14), ico.size());
    EXPECT_EQ(U32(ico, bmp), 40u) << "bitmap header size";
    EXPECT_EQ(U32(ico, bmp + 4), 32u);
    EXPECT_EQ(U32(ico, bmp + 8), 64u) << "height counts the colour image and the mask";
    EXPECT_EQ(U16(ico, bmp + 14), 4) << "bits per pixel";
    EXPECT_EQ(U32(ico, bmp + 16), 0u) << "compression";
    // Header, 16 palette entries, 4-bit pixels and a 1-bit mask, rows of whole 32-bit words.
    EXPECT_EQ(U32(ico, 14), 40u + 16 * 4 + 32 * 16 + 32 * 4);

    const QRgb standard[16] = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    for (int i = 0; i < 16; ++i) {
        const int at = bmp + 40 + 4 * i;  // blue, green, red, reserved
        EXPECT_EQ(qRgb(quint8(ico[at + 2]), quint8(ico[at + 1]), quint8(ico[at])), standard[i])
            << "palette entry " << i;
    }
}

TEST(IconTest, PngShowsTheSamePictureAsTheIco) {
    QImage ico, png;
    ASSERT_TRUE(ico.load(QString::fromUtf8(kIco), "ICO"));
    ASSERT_TRUE(png.load(QString::fromUtf8(kPng), "PNG"));
    ASSERT_EQ(png.size(), QSize(32, 32));
    ASSERT_EQ(ico.size(), QSize(32, 32));
    ico = ico.convertToFormat(QImage::Format_ARGB32);
    png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb a = ico.pixel(x, y), b = png.pixel(x, y);
            if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
            EXPECT_EQ(a, b) << "at " << x << "," << y;
        }
    }
}

TEST(IconTest, BlackPackageInFourGreysOverATransparentBackground) {
    QImage png;
    ASSERT_TRUE(png.load(QString::fromUtf8(kPng), "PNG"));
    png = png.convertToFormat(QImage::Format_ARGB32);
    const std::set<QRgb> allowed = {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192),
                                    qRgb(255, 255, 255)};
    int transparent = 0, black = 0, opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = png.pixel(x, y);
            if (qAlpha(p) == 0) {
                ++transparent;
                continue;
            }
            EXPECT_EQ(qAlpha(p), 255) << "partly transparent at " << x << "," << y;
            EXPECT_TRUE(allowed.count(p)) << "colour " << QColor(p).name().toStdString();
            ++opaque;
            black += p == qRgb(0, 0, 0);
        }
    }
    EXPECT_GT(transparent, 0) << "the mask hides nothing";
    EXPECT_GT(black * 2, opaque) << "the package is not mostly black";
}

TEST(IconTest, EverySizeShowsTheSamePictureInTheIcoAndAsPng) {
    QImageReader ico(QString::fromUtf8(kIco), "ICO");
    ASSERT_EQ(ico.imageCount(), int(std::size(kSizes)));
    QImage art;
    ASSERT_TRUE(art.load(QString::fromUtf8(kPng), "PNG"));
    art = art.convertToFormat(QImage::Format_ARGB32);
    for (int index = 0; index < ico.imageCount(); ++index) {
        const int size = kSizes[index];
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        ASSERT_TRUE(ico.jumpToImage(index));
        const QImage fromIco = ico.read().convertToFormat(QImage::Format_ARGB32);
        QImage png;
        ASSERT_TRUE(png.load(PngOfSize(size), "PNG"));
        png = png.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(fromIco.size(), QSize(size, size));
        ASSERT_EQ(png.size(), QSize(size, size));

        // The 16-colour image has only a mask, so colours under it are compared where opaque;
        // partly transparent pixels may differ by the rounding of premultiplied alpha.
        long opaque = 0, black = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = fromIco.pixel(x, y), b = png.pixel(x, y);
                ASSERT_EQ(qAlpha(a), qAlpha(b)) << "at " << x << "," << y;
                if (qAlpha(b) == 255) {
                    ASSERT_EQ(a, b) << "at " << x << "," << y;
                } else if (qAlpha(b) != 0) {
                    // Up to 2 of 255 in premultiplied terms: more in the faint fringe.
                    ASSERT_LE(std::abs(qGray(a) - qGray(b)) * qAlpha(b), 2 * 255)
                        << "at " << x << "," << y;
                }
                opaque += qAlpha(b) == 255;
                black += b == qRgb(0, 0, 0);
            }
        }
        EXPECT_GT(black * 3, opaque) << "the package is not mostly black";
    }
}

QImage LoadPng(int size) {
    QImage png;
    png.load(PngOfSize(size), "PNG");
    return png.convertToFormat(QImage::Format_ARGB32);
}

TEST(IconTest, SizesAbove32AreDrawnAtTheirSizeNotScaledUpFromTheArt) {
    const QImage art = LoadPng(32);
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        const QImage png = LoadPng(size);
        ASSERT_EQ(png.size(), QSize(size, size));
        long smoothed = 0, unlikeTheArt = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = png.pixel(x, y);
                smoothed += qAlpha(p) != 0 && qAlpha(p) != 255;
                unlikeTheArt += p != art.pixel(x * 32 / size, y * 32 / size);
            }
        }
        // Drawn edges are smoothed; an enlarged art has hard ones and repeats its pixels.
        EXPECT_GT(smoothed, size) << "no smoothed edge";
        EXPECT_GT(unlikeTheArt * 10, long{size} * size) << "the art, enlarged";
    }
}

TEST(IconTest, SizesAbove32HaveALightOutlineThatShowsOnADarkPanel) {
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        const QImage png = LoadPng(size);
        // Every pixel of the silhouette (at least half opaque) that borders the background (less
        // than half) is light, so that the edge shows over a dark panel.
        const auto transparent = [&png, size](int x, int y) {
            return x < 0 || y < 0 || x >= size || y >= size || qAlpha(png.pixel(x, y)) < 128;
        };
        long border = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (transparent(x, y)) continue;
                if (!transparent(x - 1, y) && !transparent(x + 1, y) && !transparent(x, y - 1) &&
                    !transparent(x, y + 1)) {
                    continue;
                }
                ++border;
                EXPECT_GE(qGray(png.pixel(x, y)), 128) << "dark at the border, " << x << "," << y;
            }
        }
        EXPECT_GT(border, size) << "no border found";
    }
}

}  // namespace
}  // namespace corvalen
