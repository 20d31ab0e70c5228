#include "codeproc/htmlcompressor.h"

#include "codeproc/keptblocks.h"

#include <cstring>
#include <vector>

namespace htmlcompressor {

namespace {

// A stretch of the working text that is copied as it is: an element's contents.
struct Kept {
    qsizetype start;
    qsizetype end;
};

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Whether the characters at pos spell pattern (lower-case ASCII) in any letter case.
bool matchesAt(const QChar *data, qsizetype size, qsizetype pos, QStringView pattern) {
    if (pos < 0 || size - pos < pattern.size())
        return false;
    for (qsizetype k = 0; k < pattern.size(); ++k)
        if (lower(data[pos + k].unicode()) != pattern[k].unicode())
            return false;
    return true;
}

// The tag replacements in the order they run. A blank goes with the first one that matches
// it: its tag is written as the pattern has it, in lower case. Removing one blank never
// makes or breaks another's match (no pattern holds a blank that could go), so deciding per
// blank gives what running the replacements one after another gives.
struct TagPattern {
    QStringView tag;
    bool blankBefore; // " <td": the blank in front of the tag; "<td> ": the one behind it
};
const TagPattern kTagPatterns[] = {
    {u"<html", true}, {u"<link", true},  {u"<meta", true},  {u"<body", true},   {u"<div", true},
    {u"<td", true},   {u"<td>", false},  {u"</td", true},   {u"</td>", false},  {u"<tr", true},
    {u"<tr>", false}, {u"</tr", true},   {u"</tr>", false}, {u"<br>", true},    {u"<br>", false},
    {u"<br/>", true}, {u"<br/>", false}, {u"<br />", true}, {u"<br />", false},
};

void writeLower(QChar *at, QStringView tag) {
    for (qsizetype k = 0; k < tag.size(); ++k)
        at[k] = tag[k];
}

// Step 1: line breaks and tabs as blanks, runs of blanks as one, element contents aside.
class Collector {
public:
    explicit Collector(qsizetype size) {
        m_text.resize(size);
        m_data = m_text.data();
    }
    void compress(QStringView part) {
        const QChar *in = part.data();
        const qsizetype n = part.size();
        for (qsizetype i = 0; i < n; ++i) {
            char16_t c = in[i].unicode();
            if (c == u'\r' || c == u'\n' || c == u'\t') {
                if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                    ++i;
                c = u' ';
            }
            if (c == u' ') {
                if (m_afterBlank)
                    continue;
                m_afterBlank = true;
            } else {
                m_afterBlank = false;
            }
            m_data[m_size++] = QChar(c);
        }
    }
    void keep(QStringView part) {
        if (part.isEmpty())
            return;
        std::memcpy(static_cast<void *>(m_data + m_size), part.data(),
                    size_t(part.size()) * sizeof(QChar));
        m_kept.push_back({m_size, m_size + part.size()});
        m_size += part.size();
        m_afterBlank = false;
    }

    QString m_text;
    QChar *m_data = nullptr;
    qsizetype m_size = 0;
    std::vector<Kept> m_kept;

private:
    bool m_afterBlank = false;
};

bool isComment(QStringView text, qsizetype start) {
    return matchesAt(text.data(), text.size(), start, u"<!--");
}

// Copies what the kept stretches cover (then calls afterKept) and runs step over every other
// character, writing in place (nothing grows). step(i, limit, out) reads the text from i up to
// limit, the next kept stretch, writes at out and returns how many characters it consumed.
template <class Step, class AfterKept>
void rewrite(QChar *data, qsizetype &size, std::vector<Kept> &kept, Step step,
             AfterKept afterKept) {
    qsizetype out = 0;
    size_t k = 0;
    qsizetype i = 0;
    while (i < size) {
        if (k < kept.size() && kept[k].start == i) {
            const qsizetype length = kept[k].end - kept[k].start;
            std::memmove(static_cast<void *>(data + out), data + i, size_t(length) * sizeof(QChar));
            kept[k] = {out, out + length};
            out += length;
            i += length;
            ++k;
            afterKept();
            continue;
        }
        const qsizetype limit = k < kept.size() ? kept[k].start : size;
        i += step(i, limit, out);
    }
    size = out;
}

} // namespace

Compression compress(QStringView text) {
    const qsizetype n = text.size();
    Collector collector(n);
    qsizetype from = 0;
    for (const keptblocks::Range &block : keptblocks::find(text)) {
        if (isComment(text, block.start))
            continue;
        const qsizetype tagEnd = text.indexOf(u'>', block.start);
        if (tagEnd < 0 || tagEnd >= block.end)
            continue;
        qsizetype closing = block.end;
        if (block.closed) {
            closing = text.lastIndexOf(u"</", block.end - 1);
            if (closing <= tagEnd)
                continue;
        }
        collector.compress(text.mid(from, tagEnd + 1 - from));
        collector.keep(text.mid(tagEnd + 1, closing - tagEnd - 1));
        from = closing;
    }
    collector.compress(text.mid(from));

    QString &work = collector.m_text;
    qsizetype size = collector.m_size;
    std::vector<Kept> &kept = collector.m_kept;

    // Step 2: the blanks around the listed tags. Only a blank next to "<" or ">" can match.
    QChar *data = work.data();
    rewrite(
        data, size, kept,
        [data](qsizetype i, qsizetype limit, qsizetype &out) -> qsizetype {
            const QChar c = data[i];
            if (c != u' ' ||
                !((i + 1 < limit && data[i + 1] == u'<') || (out > 0 && data[out - 1] == u'>'))) {
                data[out++] = c;
                return 1;
            }
            for (const TagPattern &p : kTagPatterns) {
                if (p.blankBefore) {
                    if (matchesAt(data, limit, i + 1, p.tag)) {
                        writeLower(data + i + 1, p.tag);
                        return 1;
                    }
                } else if (out >= p.tag.size() && matchesAt(data, out, out - p.tag.size(), p.tag)) {
                    writeLower(data + out - p.tag.size(), p.tag);
                    return 1;
                }
            }
            data[out++] = c;
            return 1;
        },
        [] {});

    // Step 3: a tag with a blank in front of it loses the blank behind it. Element contents
    // neither arm nor lose anything.
    bool armed = false;
    rewrite(
        data, size, kept,
        [data, &armed](qsizetype i, qsizetype limit, qsizetype &out) -> qsizetype {
            const QChar c = data[i];
            data[out++] = c;
            if (c == u' ') {
                if (i + 1 < limit && data[i + 1] == u'<')
                    armed = true;
                return 1;
            }
            if (c == u'>') {
                const bool blankFollows = i + 1 < limit && data[i + 1] == u' ';
                const bool drop = armed && blankFollows;
                armed = false;
                return drop ? 2 : 1;
            }
            return 1;
        },
        [&armed] { armed = false; });

    work.truncate(size);
    Compression result;
    result.report = Compression::reportFor(n, size);
    result.text = std::move(work);
    return result;
}

} // namespace htmlcompressor
