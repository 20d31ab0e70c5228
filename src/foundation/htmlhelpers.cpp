/*
 * Holds the tag list the checker matches against, a process-wide XHTML switch and application
 * title, and helpers that build markup. tagEnd(), extraTagEndLength() and escapeHtml() read the
 * switch at call time, so setXhtml() changes later output but not text already generated. The
 * title setter and getter share a file-level string that starts empty, and an empty string reads
 * as "JorvHTML". writeTextFile() hands the bytes to the atomic writer and only forms a message for
 * the user when that fails.
 */
#include "foundation/htmlhelpers.h"

#include "foundation/atomicwrite.h"
#include "foundation/programfolder.h"

using namespace Qt::StringLiterals;

namespace {

// Off until setXhtml(true), so generated tags end with a plain ">".
bool g_xhtml = false;

// ASCII only: Cyrillic or accented letters fail, which keeps class names Latin.
inline bool isLatinLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

namespace htmlhelpers {

const QStringList &knownTags() {
    // Built once, on the first call, and returned by reference for the rest of the run.
    static const QStringList tags = {
        u"!--"_s,       u"!DOCTYPE"_s, u"A"_s,          u"ABBR"_s,     u"ACRONYM"_s,  u"ADDRESS"_s,
        u"APPLET"_s,    u"AREA"_s,     u"B"_s,          u"BASE"_s,     u"BASEFONT"_s, u"BGSOUND"_s,
        u"BDO"_s,       u"BIG"_s,      u"BLOCKQUOTE"_s, u"BODY"_s,     u"BR"_s,       u"BUTTON"_s,
        u"CAPTION"_s,   u"CENTER"_s,   u"CITE"_s,       u"CODE"_s,     u"COL"_s,      u"COLGROUP"_s,
        u"COMMENT"_s,   u"DD"_s,       u"DEL"_s,        u"DFN"_s,      u"DIR"_s,      u"DIV"_s,
        u"DL"_s,        u"DT"_s,       u"EM"_s,         u"EMBED"_s,    u"FONT"_s,     u"FORM"_s,
        u"FRAME"_s,     u"FRAMESET"_s, u"FIELDSET"_s,   u"H1"_s,       u"H2"_s,       u"H3"_s,
        u"H4"_s,        u"H5"_s,       u"H6"_s,         u"HEAD"_s,     u"HR"_s,       u"HTML"_s,
        u"I"_s,         u"IFRAME"_s,   u"IMG"_s,        u"INS"_s,      u"INPUT"_s,    u"ISINDEX"_s,
        u"KBD"_s,       u"LABEL"_s,    u"LEGEND"_s,     u"LI"_s,       u"LINK"_s,     u"LISTING"_s,
        u"MAP"_s,       u"MARQUEE"_s,  u"MENU"_s,       u"META"_s,     u"NOBR"_s,     u"NOFRAMES"_s,
        u"OBJECT"_s,    u"OL"_s,       u"OPTION"_s,     u"OPTGROUP"_s, u"P"_s,        u"PARAM"_s,
        u"PLAINTEXT"_s, u"PRE"_s,      u"Q"_s,          u"S"_s,        u"SAMP"_s,     u"SCRIPT"_s,
        u"SELECT"_s,    u"SMALL"_s,    u"SPAN"_s,       u"STYLE"_s,    u"STRONG"_s,   u"STRIKE"_s,
        u"SUB"_s,       u"SUP"_s,      u"TABLE"_s,      u"TBODY"_s,    u"TD"_s,       u"TEXTAREA"_s,
        u"TFOOT"_s,     u"TH"_s,       u"THEAD"_s,      u"TITLE"_s,    u"TR"_s,       u"TT"_s,
        u"U"_s,         u"UL"_s,       u"VAR"_s,        u"WBR"_s,      u"XMP"_s,      u"NOSCRIPT"_s,
        u"NOINDEX"_s};
    return tags;
}

bool isKnownTag(QStringView name) {
    // A linear scan with a case-insensitive compare, so "br", "Br" and "BR" all match.
    for (const QString &tag : knownTags())
        if (name.compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void setXhtml(bool on) {
    g_xhtml = on;
}

bool isXhtml() {
    return g_xhtml;
}

QString tagEnd() {
    return isXhtml() ? QStringLiteral(" />") : QStringLiteral(">");
}

int extraTagEndLength() {
    return isXhtml() ? 2 : 0;
}

bool isClassName(QStringView name) {
    if (name.isEmpty())
        return false;
    // Digits and "-" may not stand at either edge: "_a1" passes, "1a" and "a-" fail. A single "_"
    // passes.
    auto edgeOk = [](QChar c) { return isLatinLetter(c) || c == u'_'; };
    if (!edgeOk(name.front()) || !edgeOk(name.back()))
        return false;
    for (QChar c : name)
        if (!isLatinLetter(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'_')
            return false;
    return true;
}

QString escapeHtml(QStringView text) {
    // Built once per call, so the mode at call time decides between "<br>\r\n" and "<br />\r\n".
    const QString lineBreak = u"<br"_s + tagEnd() + u"\r\n"_s;
    QString out;
    // Reserves an eighth extra for entities and breaks; a longer result simply grows.
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'&')
            out += u"&amp;";
        else if (c == u'<')
            out += u"&lt;";
        else if (c == u'>')
            out += u"&gt;";
        else if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            // Only CR directly followed by LF becomes a break. A lone CR or LF is copied
            // unchanged, and ++i skips the LF that lineBreak already ends with.
            out += lineBreak;
            ++i;
        } else
            out += c;
    }
    return out;
}

QString applicationTitle(const QString &text, const QString &currentFileName) {
    // A non-empty text wins even when a document is open.
    if (!text.isEmpty())
        return text;
    if (currentFileName.isEmpty())
        return u"JorvHTML"_s;
    return currentFileName + u" - JorvHTML"_s;
}

namespace {
QString g_applicationTitle;
} // namespace

void setCurrentApplicationTitle(const QString &title) {
    g_applicationTitle = title;
}

QString currentApplicationTitle() {
    // An empty title, whether never set or set empty, falls back to "JorvHTML".
    return g_applicationTitle.isEmpty() ? u"JorvHTML"_s : g_applicationTitle;
}

QString backupFolder() {
    return programfolder::path() + u"Backup/"_s;
}

bool writeTextFile(const QString &path, QByteArrayView bytes, QString *error) {
    const atomicwrite::Result result = atomicwrite::writeFile(path, bytes);
    // The message is formed only on failure, and only when the caller asked for one.
    if (!result.ok && error)
        *error = u"Не удалось записать файл \"%1\": %2"_s.arg(path, result.reason);
    return result.ok;
}

} // namespace htmlhelpers
