#include "codeproc/htmllook.h"

#include "codeproc/keptblocks.h"

namespace htmllook {

namespace {

char16_t lowerAscii(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Whether lower (lower-case ASCII) is at pos in text, in any letter case.
bool matchesAt(QStringView text, qsizetype pos, QStringView lower) {
    if (text.size() - pos < lower.size())
        return false;
    for (qsizetype k = 0; k < lower.size(); ++k)
        if (lowerAscii(text[pos + k]) != lower[k].unicode())
            return false;
    return true;
}

bool blankOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

class Formatter {
public:
    explicit Formatter(QStringView text) : m_text(text) {
        m_out.reserve(text.size() + text.size() / 4 + 16);
    }

    QString run();

private:
    // A line of the text cut at tags: [from, to) and the line break tag that ends it, if any.
    void line(qsizetype from, qsizetype to, QStringView brTag = {});
    void keptBlock(qsizetype from, qsizetype to);
    // The length of a line break tag the formatter glues to the line before, or 0; tag is
    // what it becomes.
    qsizetype brTagAt(qsizetype pos, QStringView *tag) const;

    QStringView m_text;
    QString m_out;
    // The output up to here is a kept block: the final trim stops there.
    qsizetype m_keptUntil = 0;
};

qsizetype Formatter::brTagAt(qsizetype pos, QStringView *tag) const {
    if (!matchesAt(m_text, pos, u"<br"))
        return 0;
    if (matchesAt(m_text, pos + 3, u">")) {
        *tag = u"<br>";
        return 4;
    }
    if (matchesAt(m_text, pos + 3, u"/>")) {
        *tag = u"<br />";
        return 5;
    }
    if (matchesAt(m_text, pos + 3, u" />")) {
        *tag = u"<br />";
        return 6;
    }
    return 0;
}

void Formatter::line(qsizetype from, qsizetype to, QStringView brTag) {
    QStringView content = m_text.mid(from, to - from);
    qsizetype k = 0;
    while (k < content.size() && blankOrTab(content[k]))
        ++k;
    if (k == content.size() && brTag.isEmpty())
        return; // empty lines go
    // Only a tag line starts with "<": there the table and division rules apply.
    if (!content.isEmpty() && content[0] == u'<') {
        if (matchesAt(content, 0, u"<table")) {
            m_out += u"\r\n<table";
            content = content.mid(6);
        } else if (matchesAt(content, 0, u"<div")) {
            m_out += u"\r\n<div";
            content = content.mid(4);
        } else if (matchesAt(content, 0, u"</table>")) {
            m_out += u"</table>\r\n";
            content = content.mid(8);
        } else if (matchesAt(content, 0, u"</div>")) {
            m_out += u"</div>\r\n";
            content = content.mid(6);
        }
    }
    m_out += content;
    m_out += brTag;
    m_out += u"\r\n";
}

void Formatter::keptBlock(qsizetype from, qsizetype to) {
    m_out += m_text.mid(from, to - from);
    m_keptUntil = m_out.size();
    m_out += u"\r\n";
}

QString Formatter::run() {
    const qsizetype n = m_text.size();
    const QChar *data = m_text.data();
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = data[i].unicode();
        if (c > u'>') {
            ++i;
            continue;
        }
        switch (c) {
        case u'<': {
            const qsizetype kept = keptblocks::blockEnd(m_text, i);
            if (kept >= 0) {
                line(lineStart, i);
                keptBlock(i, kept);
                lineStart = i = kept;
                break;
            }
            QStringView tag;
            if (const qsizetype length = brTagAt(i, &tag)) {
                line(lineStart, i, tag);
                lineStart = i = i + length;
                break;
            }
            line(lineStart, i);
            lineStart = i++;
            break;
        }
        case u'>':
            line(lineStart, i + 1);
            lineStart = ++i;
            break;
        case u'\r':
            line(lineStart, i);
            i += (i + 1 < n && data[i + 1] == u'\n') ? 2 : 1;
            lineStart = i;
            break;
        case u'\n':
            line(lineStart, i);
            lineStart = ++i;
            break;
        default:
            ++i;
        }
    }
    line(lineStart, n);

    // White space (codes up to 32) goes from both ends, but never out of a kept block.
    qsizetype end = m_out.size();
    while (end > m_keptUntil && m_out[end - 1].unicode() <= 32)
        --end;
    m_out.truncate(end);
    qsizetype start = 0;
    while (start < m_out.size() && m_out[start].unicode() <= 32)
        ++start;
    m_out.remove(0, start);
    return m_out;
}

} // namespace

QString formatted(QStringView text) {
    return Formatter(text).run();
}

TextChange formatHtml(const QString &text, qsizetype, qsizetype) {
    return TextChange::rewrite(text, formatted(text));
}

} // namespace htmllook
