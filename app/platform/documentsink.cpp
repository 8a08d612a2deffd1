#include "platform/documentsink.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

QString fileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

DocumentError tooLarge(const QString& path) {
    return DocumentError(QStringLiteral("%1 is too large for a batch (more than 10 MB).").arg(fileName(path)));
}

} // namespace

QString DocumentSink::readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(QStringLiteral("Could not open %1: %2").arg(fileName(path), file.errorString()));
    // The size is checked again after reading: a pipe or special file reports none up front.
    if (file.size() > maxReadBytes)
        throw tooLarge(path);
    const QByteArray bytes = file.read(maxReadBytes + 1);
    if (bytes.size() > maxReadBytes)
        throw tooLarge(path);
    if (file.error() != QFileDevice::NoError)
        throw DocumentError(QStringLiteral("Could not read %1: %2").arg(fileName(path), file.errorString()));

    // The decoder drops a leading byte-order mark by default.
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw DocumentError(
            QStringLiteral("%1 is not UTF-8 text. Save it as CSV UTF-8 and try again.").arg(fileName(path)));
    return text;
}

void DocumentSink::writeText(const QString& path, const QString& text) {
    writeBytes(path, text.toUtf8());
}

void DocumentSink::writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DocumentError(QStringLiteral("Could not save %1: %2").arg(fileName(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw DocumentError(QStringLiteral("Could not save %1: %2").arg(fileName(path), file.errorString()));
}

QString DocumentSink::localPath(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
