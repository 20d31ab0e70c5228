#include "codeproc/keptblocks.h"

namespace keptblocks {

namespace {

// A "<" counts as well: the formatter breaks the line before it, and "<pre<b>" must not
// become a pre element when formatted twice.
bool endsTagName(QStringView text, qsizetype pos) {
    if (pos >= text.size())
        return true;
    const char16_t c = text[pos].unicode();
    return c <= 32 || c == u'/' || c == u'>' || c == u'<';
}

// Whether name (lower-case ASCII) follows at pos, in any letter case, and ends there.
bool nameAt(QStringView text, qsizetype pos, QStringView name) {
    if (text.size() - pos < name.size())
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        char16_t c = text[pos + k].unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        if (c != name[k].unicode())
            return false;
    }
    return endsTagName(text, pos + name.size());
}

// Just past the ">" at or after from, or the text end.
qsizetype pastTagEnd(QStringView text, qsizetype from, bool *closed) {
    const qsizetype gt = from < text.size() ? text.indexOf(u'>', from) : -1;
    if (closed)
        *closed = gt >= 0;
    return gt < 0 ? text.size() : gt + 1;
}

qsizetype commentEnd(QStringView text, qsizetype pos, bool *closed) {
    const qsizetype body = pos + 4;
    // "<!-->" and "<!--->" are complete, empty comments.
    if (body < text.size() && text[body] == u'>')
        return body + 1;
    if (body + 1 < text.size() && text[body] == u'-' && text[body + 1] == u'>')
        return body + 2;
    const qsizetype close = text.indexOf(u"-->", body);
    if (closed)
        *closed = close >= 0;
    return close < 0 ? text.size() : close + 3;
}

// Script, style and textarea hold no tags: the first closing tag of their name ends them.
qsizetype rawEnd(QStringView text, qsizetype pos, QStringView name, bool *closed) {
    qsizetype from = pos + 1 + name.size();
    while (from < text.size()) {
        const qsizetype at = text.indexOf(u"</", from);
        if (at < 0)
            break;
        if (nameAt(text, at + 2, name))
            return pastTagEnd(text, at + 2 + name.size(), closed);
        from = at + 2;
    }
    if (closed)
        *closed = false;
    return text.size();
}

// Pre holds tags: it ends at the closing tag that matches it, past nested pre elements and
// past comments and raw elements that might hold a "</pre>" of their own.
qsizetype preEnd(QStringView text, qsizetype pos, bool *closed) {
    int depth = 1;
    qsizetype from = pos + 4;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(u'<', from);
        if (at < 0)
            break;
        if (nameAt(text, at + 1, u"pre")) {
            ++depth;
            from = at + 4;
        } else if (at + 1 < text.size() && text[at + 1] == u'/' && nameAt(text, at + 2, u"pre")) {
            if (--depth == 0)
                return pastTagEnd(text, at + 5, closed);
            from = at + 5;
        } else {
            bool innerClosed = false;
            const qsizetype inner = blockEnd(text, at, &innerClosed);
            if (inner < 0)
                from = at + 1;
            else if (!innerClosed)
                break;
            else
                from = inner;
        }
    }
    if (closed)
        *closed = false;
    return text.size();
}

} // namespace

qsizetype blockEnd(QStringView text, qsizetype pos, bool *closed) {
    if (closed)
        *closed = true;
    if (pos < 0 || pos + 1 >= text.size() || text[pos] != u'<')
        return -1;
    if (text.mid(pos + 1).startsWith(u"!--"))
        return commentEnd(text, pos, closed);
    for (QStringView name :
         {QStringView(u"script"), QStringView(u"style"), QStringView(u"textarea")})
        if (nameAt(text, pos + 1, name))
            return rawEnd(text, pos, name, closed);
    if (nameAt(text, pos + 1, u"pre"))
        return preEnd(text, pos, closed);
    return -1;
}

QList<Range> find(QStringView text) {
    QList<Range> blocks;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(u'<', from);
        if (at < 0)
            break;
        bool closed = true;
        const qsizetype end = blockEnd(text, at, &closed);
        if (end < 0) {
            from = at + 1;
            continue;
        }
        blocks.append({at, end, closed});
        from = end;
    }
    return blocks;
}

std::vector<bool> mask(const QList<Range> &blocks, qsizetype textLength) {
    std::vector<bool> kept;
    if (blocks.isEmpty())
        return kept;
    kept.assign(size_t(textLength), false);
    for (const Range &r : blocks)
        for (qsizetype i = r.start; i < r.end && i < textLength; ++i)
            kept[size_t(i)] = true;
    return kept;
}

} // namespace keptblocks
