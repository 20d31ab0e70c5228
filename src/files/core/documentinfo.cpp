/*
 * Produces the separate texts of a document information display: a caption chosen by file
 * extension, the size in kilobytes and characters, the number of lines, the address used to
 * preview the page, the total size of its resource files, a row on compression, and load times at
 * a fixed byte rate. The functions share no state. Those keyed on file type compare the result of
 * filetypes::extensionOf with upper-case literals.
 */
#include "files/core/documentinfo.h"

#include "codeproc/csscompressor.h"
#include "codeproc/htmlcompressor.h"
#include "foundation/filetypes.h"

#include <QFileInfo>
#include <QUrl>

namespace documentinfo {

QString formatCaption(const QString &path) {
    const QString ext = filetypes::extensionOf(path);
    if (ext == u"HTML" || ext == u"HTM")
        return QStringLiteral("Веб-страница");
    if (ext == u"SHTML" || ext == u"STM" || ext == u"SHTM")
        return QStringLiteral("Веб-страница SSI");
    if (ext == u"CSS")
        return QStringLiteral("Каскадная таблица стилей");
    if (ext == u"JS")
        return QStringLiteral("Внешний JavaScript");
    if (ext == u"TXT")
        return QStringLiteral("Текст");
    if (ext == u"MHT")
        return QStringLiteral("Web-архив MHT. Для работы как с html, сделайте импорт");
    // Any other extension is shown as it stands with a warning appended, so "PHP" gives "PHP - "
    // followed by the warning.
    return ext + QStringLiteral(" - формат может отобразиться неверно");
}

QString sizeText(qsizetype length, const QLocale &locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Two decimals, using the locale's own decimal point and no group separators: 1536 characters
    // give 1.50, which the trimming below turns into 1.5.
    QString kilobytes = plain.toString(double(length) / 1024.0, 'f', 2);
    const QString point = plain.decimalPoint();
    // Zeros go only from the decimals: 10240 characters are "10", never "1".
    if (kilobytes.contains(point)) {
        while (kilobytes.endsWith(u'0'))
            kilobytes.chop(1);
        if (kilobytes.endsWith(point))
            kilobytes.chop(point.size());
    }
    return kilobytes + QStringLiteral(" килобайт   (") + QString::number(length) +
           QStringLiteral(" символов)");
}

int lineCount(QStringView text) {
    int lines = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Each pass counts a line and then skips one terminator (\r\n, \r or \n). So "a\r\nb" counts
    // 2, a final terminator adds no empty line ("a\n" counts 1), and empty text counts 0.
    while (i < n) {
        ++lines;
        while (i < n && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
    }
    return lines;
}

QString previewAddress(const QString &documentPath, const QString &assigned) {
    // An assigned address is kept as typed apart from blanks and backslashes: "C:\site\a b.html"
    // becomes "C:/site/a%20b.html".
    if (!assigned.isEmpty()) {
        QString address = assigned;
        address.replace(u' ', QStringLiteral("%20"));
        address.replace(u'\\', u'/');
        return address;
    }
    const QFileInfo info(documentPath);
    // Without one, the preview points at a copy named with a temp_ prefix in the document's own
    // folder.
    const QString copy = info.absolutePath() + QStringLiteral("/temp_") + info.fileName();
    // Every character that would end the path ("#", "?") or start an escape ("%") is escaped,
    // blanks become "%20"; letters of any script stay readable.
    return QUrl::fromLocalFile(copy).toString(QUrl::EncodeSpaces | QUrl::EncodeDelimiters);
}

qint64 resourceBytes(const QStringList &files) {
    qint64 total = 0;
    for (const QString &file : files) {
        const QFileInfo info(file);
        // Empty names and paths that are not regular files, such as missing files or folders, add
        // nothing.
        if (!file.isEmpty() && info.isFile())
            total += info.size();
    }
    return total;
}

QString exportRowKey(const QString &path) {
    const QString ext = filetypes::extensionOf(path);
    if (ext == u"HTML" || ext == u"HTM")
        return QStringLiteral("Экспорт в \"Сжатый HTML\"");
    if (ext == u"CSS")
        return QStringLiteral("Экспорт в \"Сжатый CSS\"");
    // Only HTML, HTM and CSS files get a row key; any other type gets an empty string.
    return QString();
}

QString exportRowValue(const QString &path, QStringView text) {
    const QString ext = filetypes::extensionOf(path);
    // CSS goes through the CSS compressor, and every other extension, not only HTML, goes through
    // the HTML one.
    const Compression c =
        ext == u"CSS" ? csscompressor::compress(text) : htmlcompressor::compress(text);
    return QStringLiteral("сжатие ") + c.report.trimmed() + QStringLiteral(" %");
}

QString resourceWeightText(qint64 bytes) {
    // Whole kilobytes, rounded down: 1023 bytes show as 0 kb.
    return QString::number(bytes / 1024) + QStringLiteral(" kb");
}

QString modemTimeText(qint64 pageLength, qint64 resourceBytes) {
    constexpr qint64 kBytesPerSecond = 4800;
    const qint64 page = pageLength / kBytesPerSecond;
    // Each division rounds down on its own: a 10000-byte page with 5000 bytes of resources shows 2
    // and 3 seconds, though 15000 bytes taken together would also give 3 only by chance of
    // rounding.
    return QStringLiteral("%1 сек. страница, %2 сек. с ресурсами")
        .arg(page)
        .arg(page + resourceBytes / kBytesPerSecond);
}

} // namespace documentinfo
