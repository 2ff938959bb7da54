// SPDX-License-Identifier: MIT
// Implements resource_image.h: reads a picture of the program's resources stored as plain pixels.
#include "app/platform/resource_image.h"

#include <QFile>
#include <cstring>

namespace corvalen {
namespace {

// The header lines of a Netpbm file as the resource scripts write them, one field or pair a line.
class HeaderReader {
  public:
    explicit HeaderReader(const QByteArray& data) : data_(data) {}

    QByteArray Line() {
        const qsizetype end = data_.indexOf('\n', at_);
        if (end < 0) return {};
        QByteArray line = data_.mid(at_, end - at_);
        at_ = end + 1;
        return line;
    }

    [[nodiscard]] qsizetype PixelsAt() const { return at_; }

  private:
    const QByteArray& data_;
    qsizetype at_ = 0;
};

QImage EmptyImageFor(HeaderReader& header) {
    const QByteArray magic = header.Line();
    if (magic == "P5") {
        const QList<QByteArray> size = header.Line().split(' ');
        if (size.size() != 2 || header.Line() != "255") return {};
        return QImage(size[0].toInt(), size[1].toInt(), QImage::Format_Grayscale8);
    }
    if (magic != "P7") return {};
    int width = 0, height = 0;
    bool rgbAlpha = false;
    for (QByteArray line = header.Line(); line != "ENDHDR"; line = header.Line()) {
        const QList<QByteArray> field = line.split(' ');
        if (field.size() != 2) return {};
        if (field[0] == "WIDTH") width = field[1].toInt();
        if (field[0] == "HEIGHT") height = field[1].toInt();
        if (field[0] == "DEPTH" && field[1] != "4") return {};
        if (field[0] == "MAXVAL" && field[1] != "255") return {};
        if (field[0] == "TUPLTYPE") rgbAlpha = field[1] == "RGB_ALPHA";
    }
    if (!rgbAlpha) return {};
    return QImage(width, height, QImage::Format_RGBA8888);
}

}  // namespace

QImage ReadResourceImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    HeaderReader header(data);
    QImage image = EmptyImageFor(header);
    const qsizetype rowBytes = qsizetype(image.width()) * image.depth() / 8;
    if (image.isNull() || data.size() - header.PixelsAt() != rowBytes * image.height()) return {};
    const char* pixels = data.constData() + header.PixelsAt();
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), pixels + y * rowBytes, size_t(rowBytes));
    }
    return image;
}

}  // namespace corvalen
