/*
 * Moves text between the editor's CR LF form and files. Export swaps CR LF for the document's line
 * break, adds a final break and encodes the text. Import decodes a text file's bytes, makes every
 * break CR LF and wraps the text in an HTML page. exportBytes and importedPage both depend on the
 * text carrying only CR LF breaks.
 */
#include "snippets/core/documentexchange.h"

#include "foundation/encodings.h"

#include <QStringDecoder>
#include <QStringList>

namespace documentexchange {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A CR directly followed by LF counts as one break, and any other CR or LF is a break of its own.
// For example, "a\rb\nc\r\n" gives "a\r\nb\r\nc\r\n".
QString crLfBreaks(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += kCrLf;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString asLines(const QString &crlfText) {
    // A text ending in a lone CR or LF is also left alone. The check asks for some break at the
    // end, not for a full CR LF.
    if (crlfText.isEmpty() || crlfText.endsWith(u'\n') || crlfText.endsWith(u'\r'))
        return crlfText;
    return crlfText + kCrLf;
}

QByteArray exportBytes(const QString &compressed, int encoding, const QString &lineBreak, bool html,
                       qsizetype *lost) {
    // An empty document has no line to end.
    if (compressed.isEmpty())
        return QByteArray();
    QString text = compressed;
    // The final lineBreak is added after the replacement, so "a\r\nb" with "\n" gives "a\nb\n".
    if (lineBreak != kCrLf)
        text.replace(kCrLf, lineBreak);
    text += lineBreak;
    return encodings::encode(
        text, encodings::normalized(encoding),
        html ? encodings::Unmappable::NumericReference : encodings::Unmappable::QuestionMark, lost);
}

qsizetype unmappableCount(const QString &text, int encoding) {
    return encodings::countUnmappable(text, encodings::normalized(encoding));
}

QString decodeTextFile(const QByteArray &bytes) {
    // The three BOM bytes are cut before decoding, so no U+FEFF reaches the text.
    if (encodings::hasUtf8Bom(bytes))
        return crLfBreaks(QString::fromUtf8(QByteArrayView(bytes).sliced(3)));
    // The stateless decoder's error flag tells whether the whole buffer was valid UTF-8. Any bad
    // sequence sends all the bytes to Windows-1251.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return crLfBreaks(asUtf8);
    return crLfBreaks(encodings::decode(bytes, encodings::Windows1251));
}

QString importedPage(const QString &text, const QString &title) {
    QString body = text;
    // One pass can leave pairs behind: three blanks become two, so "a   b" needs two passes.
    while (body.contains(QStringLiteral("  ")))
        body.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Trimmed as a whole, the way the original trims: every character up to the blank.
    qsizetype start = 0;
    qsizetype end = body.size();
    // Every code unit up to 32 counts as blank here, so tabs, CR LF and other control characters
    // at the ends go too.
    while (start < end && body.at(start).unicode() <= 32)
        ++start;
    while (end > start && body.at(end - 1).unicode() <= 32)
        --end;
    body = QStringLiteral("<p>") + body.mid(start, end - start);
    // Each CR LF inside the body gets "<p>" after it, so every line, empty ones included, opens a
    // paragraph.
    body.replace(kCrLf, kCrLf + QStringLiteral("<p>"));
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                       "\"http://www.w3.org/TR/html4/loose.dtd\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=windows-1251\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body style=\"margin:30px;background:#FFF;font:13px Verdana;"
                       "color:#000;\">"),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(kCrLf) + kCrLf;
}

} // namespace documentexchange
