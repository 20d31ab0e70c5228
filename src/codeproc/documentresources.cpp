/*
 * Finds the file references in a document's text and resolves them to local files.
 * documentResources reads the text one character at a time. An "=" or "(" starts a reference.
 * Quote marks toggle a flag that lets blanks and tabs into it. A ")", "<", ">", a line break or an
 * unquoted blank ends it. Each finished reference passes through wanted for its extension and is
 * added once, in the order found. isRemote and localFile then decide which references name files
 * beside the document.
 */
#include "codeproc/documentresources.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace documentresources {

const QStringList &pageResourceExtensions() {
    static const QStringList list = {
        QStringLiteral("CSS"),  QStringLiteral("JS"),   QStringLiteral("BMP"),
        QStringLiteral("JPG"),  QStringLiteral("JPEG"), QStringLiteral("GIF"),
        QStringLiteral("TIFF"), QStringLiteral("PNG"),  QStringLiteral("ICO"),
        QStringLiteral("SWF"),  QStringLiteral("CUR")};
    return list;
}

const QStringList &linkedFileExtensions() {
    // The lambda runs once, on the first call; later calls return the same list.
    static const QStringList list = [] {
        QStringList l;
        for (const char *e :
             {"HTM", "HTML", "MHT",   "MHTML", "EXE",   "DLL",   "RES", "TXT", "PSD",
              "PDF", "CPT",  "CDR",   "DOC",   "DOCX",  "FLA",   "SWF", "RAR", "ZIP",
              "TAR", "7ZIP", "7Z",    "CAB",   "GZ",    "ACE",   "JAR", "VAW", "WMA",
              "MP3", "MP4",  "MPEG4", "MP2",   "OGG",   "MID",   "INF", "INI", "CUR",
              "PAS", "DCU",  "PHP",   "SHTML", "DHTML", "PHTML", "MAX", "3DS"})
            l << QString::fromLatin1(e);
        return l;
    }();
    return list;
}

namespace {

// A reference without a "." is never wanted, not even with all. The extension is what follows the
// last dot, upper-cased, so "style.min.css" is checked as "CSS".
bool wanted(const QString &reference, bool pageResources, bool all) {
    const qsizetype dot = reference.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    if (all)
        return true;
    const QString extension = reference.mid(dot + 1).toUpper();
    return (pageResources ? pageResourceExtensions() : linkedFileExtensions()).contains(extension);
}

} // namespace

QStringList documentResources(QStringView text, bool pageResources, bool all) {
    QStringList result;
    QSet<QString> seen;
    QString collected;
    bool collecting = false;
    bool doubleQuoted = false;
    bool singleQuoted = false;
    // Adds the collected text at most once across the whole scan, then always clears it, so the
    // next reference starts empty.
    const auto take = [&] {
        if (collected.isEmpty())
            return;
        if (wanted(collected, pageResources, all) && !seen.contains(collected)) {
            seen.insert(collected);
            result << collected;
        }
        collected.clear();
    };
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A new "=" or "(" throws away any partial text. In "a=b=c.gif" only "c.gif" is collected.
        if (u == u'=' || u == u'(') {
            collected.clear();
            collecting = true;
            continue;
        }
        // Quote marks are never part of a reference. Opening one kind of quote cancels the other.
        if (u == u'"') {
            doubleQuoted = !doubleQuoted;
            singleQuoted = false;
            continue;
        }
        if (u == u'\'') {
            singleQuoted = !singleQuoted;
            doubleQuoted = false;
            continue;
        }
        if (collecting) {
            if (u == u')' || u == u'<' || u == u'>') {
                collecting = false;
                doubleQuoted = singleQuoted = false;
            } else if (u == u'\r' || u == u'\n') {
                // No file name spans lines, quoted or not.
                collecting = false;
            } else if ((u == u' ' || u == u'\t') && !doubleQuoted && !singleQuoted) {
                collecting = false;
            } else {
                collected += c;
            }
        }
        // Runs on the character that ended a reference. Outside a reference collected is already
        // empty, so nothing is added.
        if (!collecting)
            take();
    }
    // A reference that runs to the very end of the text counts too.
    take();
    return result;
}

// The "+" needs at least two characters before the colon. "https:x" is remote; "c:/x" is not.
bool isRemote(const QString &reference) {
    // A scheme of two or more letters; "c:" alone would be a drive, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return reference.startsWith(QStringLiteral("//")) || scheme.match(reference).hasMatch();
}

// cleanPath folds "." and ".." steps and doubled slashes, so "../img/a.png" resolves against the
// document's parent folder.
QString localFile(const QString &documentPath, const QString &reference) {
    if (documentPath.isEmpty() || reference.isEmpty() || isRemote(reference))
        return QString();
    const QString folder = QFileInfo(documentPath).absolutePath();
    const QString direct = QDir::cleanPath(folder + QLatin1Char('/') + reference);
    if (QFileInfo(direct).isFile())
        return direct;
    // The percent escapes are decoded from the reference's UTF-8 bytes, so "%20" turns into a
    // blank before the second look-up.
    if (reference.contains(QLatin1Char('%'))) {
        const QString decoded = QDir::cleanPath(folder + QLatin1Char('/') +
                                                QUrl::fromPercentEncoding(reference.toUtf8()));
        if (QFileInfo(decoded).isFile())
            return decoded;
    }
    return QString();
}

} // namespace documentresources
