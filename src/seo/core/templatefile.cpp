/*
 * Reads and writes template text files. The encoding is chosen from the bytes on read and from the
 * text on write. Reading refuses files larger than the limit, and open, size and read errors come
 * back as messages for the user in ReadResult.
 */
#include "seo/core/templatefile.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"
#include "foundation/encodings.h"
#include "foundation/textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace templatefile {

namespace {

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    // Stateless, so an invalid sequence, including one cut short at the end of the bytes, sets
    // hasError instead of being carried over.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

ReadResult read(const QString &path) {
    ReadResult result;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("Не удалось открыть файл %1: %2").arg(name, file.errorString());
        return result;
    }
    // Read one byte past the limit, so that devices and growing files are refused as well.
    QByteArray bytes = file.read(kSizeLimit + 1);
    if (bytes.size() > kSizeLimit) {
        result.error = QStringLiteral("Файл %1 слишком велик для заготовки: можно открыть файл "
                                      "не больше %2.")
                           .arg(name, textutil::sizeText(kSizeLimit));
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error =
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(name, file.errorString());
        return result;
    }
    // A byte-order mark is tried first and its three bytes dropped. Without it, text that decodes
    // as UTF-8 wins over Windows-1251, so pure ASCII reads the same either way.
    if (encodings::hasUtf8Bom(bytes)) {
        result.text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (const auto utf8 = strictUtf8(bytes)) {
        result.text = *utf8;
    } else {
        result.text = cp1251::decode(bytes);
    }
    result.ok = true;
    return result;
}

QString write(const QString &path, const QString &text) {
    QByteArray bytes;
    // Text that fits Windows-1251 is saved in it. Only other text gets the UTF-8 mark, which read
    // then recognises.
    if (cp1251::canEncodeAll(text)) {
        bytes = cp1251::encode(text);
    } else {
        bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    }
    const atomicwrite::Result written = atomicwrite::writeFile(path, bytes);
    if (written.ok)
        return QString();
    return QStringLiteral("Не удалось сохранить файл %1: %2")
        .arg(QFileInfo(path).fileName(), written.reason);
}

} // namespace templatefile
