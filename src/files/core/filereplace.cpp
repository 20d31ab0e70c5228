#include "files/core/filereplace.h"

#include "files/core/textsearch.h"
#include "foundation/atomicwrite.h"
#include "foundation/encodings.h"
#include "foundation/filetypes.h"

#include <QFile>
#include <QFileInfo>

namespace filereplace {

QString lineBreakOf(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

Rewrite rewrite(QByteArrayView raw, const QString &search, const QString &replacement,
                bool exactCase, bool html) {
    Rewrite result;
    const encodings::Detected detected = encodings::detectDocument(raw);
    result.encoding = detected.encoding;
    encodings::StrayBytes stray;
    const QString text = encodings::decodeDocument(raw, nullptr, &stray);
    const QString lineBreak = lineBreakOf(text);
    const QString pattern = textsearch::fromMarkers(search, lineBreak);
    const QString with = textsearch::fromMarkers(replacement, lineBreak);
    textsearch::Replaced replaced = textsearch::replaceAll(text, pattern, with, exactCase);
    result.count = replaced.count;
    if (replaced.count == 0) {
        result.bytes = raw.toByteArray();
        result.text = text;
        return result;
    }
    const auto policy =
        html ? encodings::Unmappable::NumericReference : encodings::Unmappable::QuestionMark;
    QByteArray bytes =
        encodings::encode(replaced.text, detected.encoding, policy, &result.unmappable, stray.base);
    if (detected.hadBom)
        bytes.prepend("\xEF\xBB\xBF");
    result.changed = bytes != raw;
    result.bytes = std::move(bytes);
    result.text = std::move(replaced.text);
    return result;
}

Outcome replaceInFile(const QString &path, const QString &search, const QString &replacement,
                      bool exactCase) {
    Outcome outcome;
    const QFileInfo info(path);
    if (!info.exists()) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("файл не найден");
        return outcome;
    }
    // Only plain files: reading a device or a pipe would never end.
    if (!info.isFile()) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("это не обычный файл");
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.status = Outcome::Failed;
        outcome.reason = file.errorString();
        return outcome;
    }
    const QByteArray raw = file.readAll();
    if (file.error() != QFile::NoError) {
        outcome.status = Outcome::Failed;
        outcome.reason = file.errorString();
        return outcome;
    }
    file.close();
    const bool html = filetypes::isHtml(path);
    Rewrite result = rewrite(raw, search, replacement, exactCase, html);
    outcome.count = result.count;
    if (!result.changed)
        return outcome;
    if (result.unmappable > 0 && !html) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("в кодировке %1 нет символов замены")
                             .arg(encodings::charsetName(result.encoding));
        return outcome;
    }
    const atomicwrite::Result written = atomicwrite::writeFile(path, result.bytes);
    if (!written.ok) {
        outcome.status = Outcome::Failed;
        outcome.reason = written.reason;
        return outcome;
    }
    outcome.status = Outcome::Written;
    outcome.text = std::move(result.text);
    return outcome;
}

} // namespace filereplace
