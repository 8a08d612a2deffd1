// Renders the logo into the program's icons at build time: a PNG of one size for the Linux icon
// theme, or a Windows .ico holding several sizes.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QImage render(QSvgRenderer& logo, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    logo.render(&painter);
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T>
void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof(T));
}

// An icon directory whose images are PNG streams, as Windows Vista and later read them at any size.
QByteArray icoFile(QSvgRenderer& logo, const std::vector<int>& sizes) {
    QByteArray directory;
    QByteArray images;
    put<quint16>(directory, 0);
    put<quint16>(directory, 1);
    put<quint16>(directory, static_cast<quint16>(sizes.size()));
    const quint32 firstImage = 6 + 16 * static_cast<quint32>(sizes.size());
    for (const int size : sizes) {
        const QByteArray image = png(render(logo, size));
        put<quint8>(directory, size >= 256 ? 0 : static_cast<quint8>(size));
        put<quint8>(directory, size >= 256 ? 0 : static_cast<quint8>(size));
        put<quint8>(directory, 0);
        put<quint8>(directory, 0);
        put<quint16>(directory, 1);
        put<quint16>(directory, 32);
        put<quint32>(directory, static_cast<quint32>(image.size()));
        put<quint32>(directory, firstImage + static_cast<quint32>(images.size()));
        images.append(image);
    }
    return directory + images;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int usage() {
    std::fputs("usage: corvanta-icontool png LOGO.svg SIZE OUT.png\n"
               "       corvanta-icontool ico LOGO.svg OUT.ico SIZE...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Raster painting into an image needs no application object, and so no platform plugin.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() < 5)
        return usage();
    QSvgRenderer logo(args[2]);
    if (!logo.isValid()) {
        std::fprintf(stderr, "corvanta-icontool: cannot read %s\n", qPrintable(args[2]));
        return 1;
    }
    QByteArray bytes;
    QString out;
    if (args[1] == QLatin1String("png") && args.size() == 5) {
        bytes = png(render(logo, args[3].toInt()));
        out = args[4];
    } else if (args[1] == QLatin1String("ico")) {
        std::vector<int> sizes;
        for (qsizetype i = 4; i < args.size(); ++i)
            sizes.push_back(args[i].toInt());
        bytes = icoFile(logo, sizes);
        out = args[3];
    } else {
        return usage();
    }
    if (!write(out, bytes)) {
        std::fprintf(stderr, "corvanta-icontool: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
