/*
 * Holds the open documents' records in a vector in tab order. Static helpers handle fingerprints
 * and line breaks. On loading, analyseBreaks classifies the file, and toCrLf turns its breaks into
 * the editor's CR LF. On saving, fromCrLf restores a uniform break. For a mixed file,
 * withBreakPattern restores each break from the breakPattern taken at load, and mostFrequentBreak
 * picks a single break once the text is edited.
 */
#include "workspace/core/documentlist.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

// A path that does not exist has no canonical form, so its absolute path stands in and can still
// be compared.
QString canonical(const QString &path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

} // namespace

void DocumentList::remove(int index) {
    if (index >= 0 && index < count())
        m_records.erase(m_records.begin() + index);
}

// to is the final index. Example: [A, B, C] with move(0, 2) erases A to give [B, C], then inserts
// it at 2 to give [B, C, A].
void DocumentList::move(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    Record r = std::move(m_records[from]);
    m_records.erase(m_records.begin() + from);
    m_records.insert(m_records.begin() + to, std::move(r));
}

// A blank path matches nothing. Each record's path is resolved again on every call.
int DocumentList::indexOf(const QString &path) const {
    if (path.trimmed().isEmpty())
        return -1;
    const QString wanted = canonical(path);
    for (int i = 0; i < count(); ++i)
        if (canonical(m_records[i].path) == wanted)
            return i;
    return -1;
}

QStringList DocumentList::paths() const {
    QStringList out;
    for (const Record &r : m_records)
        out << r.path;
    return out;
}

// Example: "/home/a.html*1*auto". at() throws when index is out of range.
QString DocumentList::recordText(int index) const {
    const Record &r = at(index);
    return r.path + QLatin1Char('*') + QString::number(r.encoding) + QLatin1Char('*') +
           r.highlightType;
}

// n = 1 or less gives "new_document.html"; n = 3 gives "new_document3.html".
QString DocumentList::newDocumentName(int n) {
    return n <= 1 ? QStringLiteral("new_document.html")
                  : QStringLiteral("new_document%1.html").arg(n);
}

// It keeps the first 23 and the last 24 characters. A 60-character name gives 23 + 5 + 24 = 52
// characters.
QString DocumentList::shortenedName(const QString &name) {
    if (name.size() <= 50)
        return name;
    return name.left(23) + QStringLiteral(" ... ") + name.mid(name.size() - 24);
}

// Code points below 33 are controls and the blank. An all-blank text gives an empty view.
QStringView DocumentList::strippedView(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return text.sliced(b, e - b);
}

QString DocumentList::stripped(const QString &text) {
    return strippedView(text).toString();
}

// The UTF-16 units are hashed as raw bytes, and the length alongside is in units. Blanks added or
// removed at either end leave the print unchanged.
DocumentList::TextPrint DocumentList::printOf(QStringView text) {
    const QStringView core = strippedView(text);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(core.utf16()), core.size() * 2));
    return {core.size(), hash.result()};
}

// A CR directly followed by LF counts once, as CR LF. So "a\r\nb\nc" finds two kinds and gives
// Mixed.
DocumentList::Breaks DocumentList::analyseBreaks(QStringView text) {
    bool crlf = false, lf = false, cr = false;
    const QChar *d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\r') {
            if (i + 1 < n && d[i + 1].unicode() == u'\n') {
                crlf = true;
                ++i;
            } else {
                cr = true;
            }
        } else if (c == u'\n') {
            lf = true;
        }
    }
    const int kinds = int(crlf) + int(lf) + int(cr);
    if (kinds == 0)
        return Breaks::None;
    if (kinds > 1)
        return Breaks::Mixed;
    return crlf ? Breaks::CrLf : (lf ? Breaks::Lf : Breaks::Cr);
}

// The first pass counts lone breaks so the result can be sized exactly. "a\nb" has one lone break,
// giving a 4-character "a\r\nb". With no lone break, the input is returned as it is.
QString DocumentList::toCrLf(const QString &text, Breaks breaks) {
    if (breaks == Breaks::None || breaks == Breaks::CrLf)
        return text;
    qsizetype lone = 0;
    const QChar *d = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
            ++i;
        else if (d[i] == QLatin1Char('\r') || d[i] == QLatin1Char('\n'))
            ++lone;
    }
    if (lone == 0)
        return text;
    QString out(n + lone, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            *o++ = c;
            continue;
        }
        *o++ = QLatin1Char('\r');
        *o++ = QLatin1Char('\n');
        if (c == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

// Only Lf and Cr convert. The output is at most as long as the input and is truncated to what was
// written, so "a\r\nb" becomes the 3-character "a\nb".
QString DocumentList::fromCrLf(const QString &text, Breaks breaks) {
    if (breaks != Breaks::Lf && breaks != Breaks::Cr)
        return text;
    const QChar single = breaks == Breaks::Lf ? QLatin1Char('\n') : QLatin1Char('\r');
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    const QChar *d = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n')) {
            *o++ = single;
            ++i;
        } else if (d[i] == QLatin1Char('\r') || d[i] == QLatin1Char('\n')) {
            // A break typed alone in the editor takes the file's style too.
            *o++ = single;
        } else {
            *o++ = d[i];
        }
    }
    out.truncate(o - out.constData());
    return out;
}

// Example: "a\r\nb\nc\r" gives "cnr".
QByteArray DocumentList::breakPattern(QStringView text) {
    QByteArray out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1].unicode() == u'\n') {
                out.append('c');
                ++i;
            } else {
                out.append('r');
            }
        } else if (c == u'\n') {
            out.append('n');
        }
    }
    return out;
}

// Each break of text, CR LF or alone, uses the next letter. Too few letters (at the check inside
// the loop) or letters left over both give an empty string. Example: "a\r\nb\r\nc" with "nc" gives
// "a\nb\r\nc".
QString DocumentList::withBreakPattern(const QString &text, const QByteArray &pattern) {
    const QChar *d = text.constData();
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    QChar *o = out.data();
    qsizetype next = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const bool crlf = d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n');
        if (!crlf && d[i] != QLatin1Char('\r') && d[i] != QLatin1Char('\n')) {
            *o++ = d[i];
            continue;
        }
        if (next >= pattern.size())
            return QString();
        const char kind = pattern.at(next++);
        if (kind == 'c') {
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
        } else {
            *o++ = kind == 'n' ? QLatin1Char('\n') : QLatin1Char('\r');
        }
        if (crlf)
            ++i;
    }
    if (next != pattern.size())
        return QString();
    out.truncate(o - out.constData());
    return out;
}

// Ties go to the earlier kind: "cn" gives CrLf and "nr" gives Lf. An empty pattern gives CrLf.
DocumentList::Breaks DocumentList::mostFrequentBreak(const QByteArray &pattern) {
    const qsizetype crlf = pattern.count('c');
    const qsizetype lf = pattern.count('n');
    const qsizetype cr = pattern.count('r');
    if (crlf >= lf && crlf >= cr)
        return Breaks::CrLf;
    return lf >= cr ? Breaks::Lf : Breaks::Cr;
}
