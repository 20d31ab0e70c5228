/*
 * Collects CSS selector texts, first from the document's first style block and then from each
 * linked local .css sheet, or stops at the first selector matching a search name. classNames runs
 * styleBlock and scan over the document text, then walks the document's resource references. It
 * reads local sheets through m_reader, which is readDiskFile unless setReader replaces it, and
 * sorts each sheet into read, missing or remote. Progress messages go to m_progress only when one
 * is set. Reported positions are 1-based offsets in text whose line breaks are CR LF, which
 * readDiskFile produces for sheets.
 */
#include "codeproc/classcollector.h"

#include "codeproc/documentresources.h"
#include "foundation/encodings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// m_progress starts empty, so report stays silent until setProgress is called.
ClassCollector::ClassCollector(const QString &documentText, const QString &documentPath)
    : m_text(documentText), m_path(documentPath), m_reader(readDiskFile) {}

void ClassCollector::report(const QString &message) const {
    if (m_progress)
        m_progress(message);
}

std::optional<QString> ClassCollector::readDiskFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray raw = file.readAll();
    // A read error gives nothing rather than whatever bytes were returned.
    if (file.error() != QFile::NoError)
        return std::nullopt;
    QString text = encodings::decodeDocument(raw);
    // CR LF everywhere, as the editor shows the file, so positions found here are its offsets.
    QString normal;
    normal.reserve(text.size());
    // A lone CR, a CR LF pair and a lone LF each become one CR LF: "a\rb\r\nc\nd" becomes
    // "a\r\nb\r\nc\r\nd". The extra step over the LF of a pair keeps it from being doubled.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            normal += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            normal += QStringLiteral("\r\n");
        } else {
            normal += c;
        }
    }
    return normal;
}

std::optional<ClassCollector::Span> ClassCollector::styleBlock(QStringView text) {
    const QLatin1String tag("<style");
    const qsizetype open = text.indexOf(tag, 0, Qt::CaseInsensitive);
    if (open < 0)
        return std::nullopt;
    // The ">" is searched for after the tag name, so attributes between "<style" and ">" are
    // passed over; with no later "<" the block runs to the end of the text.
    const qsizetype close = text.indexOf(QLatin1Char('>'), open + tag.size());
    if (close < 0)
        return std::nullopt;
    const qsizetype start = close + 1;
    qsizetype end = text.indexOf(QLatin1Char('<'), start);
    if (end < 0)
        end = text.size();
    return Span{start, end - start};
}

std::optional<qsizetype> ClassCollector::scan(QStringView style, const QString &search,
                                              QStringList *selectors) {
    // Searching is decided on the untrimmed name, so a name of blanks still searches, and it
    // matches empty trimmed selector texts.
    const bool searching = !search.isEmpty();
    const QString wanted = search.trimmed();
    bool inComment = false;
    bool inBlock = false;
    QString accumulator;
    // The accumulated text ends here: a match in search mode, else one more selector text.
    const auto ends = [&](qsizetype at) -> std::optional<qsizetype> {
        const QString selector = accumulator.trimmed();
        accumulator.clear();
        if (searching) {
            if (selector.compare(wanted, Qt::CaseInsensitive) == 0)
                return at;
        } else if (selectors) {
            *selectors << selector;
        }
        return std::nullopt;
    };
    const qsizetype n = style.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = style.at(i);
        // Line breaks read as blanks.
        const QChar ch = (c == QLatin1Char('\r') || c == QLatin1Char('\n')) ? QChar(u' ') : c;
        const bool next = i + 1 < n;
        if (!inComment && ch == QLatin1Char('/') && next && style.at(i + 1) == QLatin1Char('*')) {
            // A comment between rules ends the selector text before it; inside a rule it
            // ends nothing.
            if (!inBlock) {
                if (auto hit = ends(i))
                    return hit;
            }
            inComment = true;
            ++i;
            continue;
        }
        if (inComment) {
            if (ch == QLatin1Char('*') && next && style.at(i + 1) == QLatin1Char('/')) {
                inComment = false;
                ++i;
            }
            continue;
        }
        // Nothing is gathered inside a rule, so a "{" met inside one ends an empty text.
        if (ch == QLatin1Char('{')) {
            if (auto hit = ends(i))
                return hit;
            inBlock = true;
            continue;
        }
        if (ch == QLatin1Char('}')) {
            inBlock = false;
            continue;
        }
        if (!inBlock)
            accumulator += ch;
    }
    return std::nullopt;
}

ClassCollector::Result ClassCollector::classNames(const QString &search) const {
    Result result;
    const bool searching = !search.isEmpty();

    report(QStringLiteral("Обработка CSS: страница ..."));
    if (const auto block = styleBlock(m_text)) {
        const QStringView style = QStringView(m_text).sliced(block->start, block->length);
        // A hit is 0-based inside the style text; adding the block start and 1 makes it 1-based in
        // the document. A block starting at 20 with its "{" at 5 gives 26.
        if (const auto hit = scan(style, search, &result.selectors)) {
            result.found = Location{m_path, block->start + *hit + 1};
            report(QStringLiteral("Обработка CSS завершена."));
            return result;
        }
    }

    report(QStringLiteral("Обработка CSS: внешние таблицы ..."));
    // The document's selectors are kept apart so that they come before every sheet's in the joined
    // list.
    QStringList documentSelectors = result.selectors;
    QStringList sheetSelectors;
    const QStringList references = documentresources::documentResources(m_text, true, false);
    for (const QString &reference : references) {
        // Only references ending in ".css" in any case are looked at; other references are not
        // reported at all.
        if (QFileInfo(reference).suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) != 0)
            continue;
        if (documentresources::isRemote(reference)) {
            result.remoteSheets << reference;
            continue;
        }
        const QString file = documentresources::localFile(m_path, reference);
        // An empty local path, or no reader, counts as a missing sheet, the same as one that
        // cannot be read.
        const std::optional<QString> text =
            file.isEmpty() || !m_reader ? std::nullopt : m_reader(file);
        if (!text) {
            result.missingSheets << reference;
            continue;
        }
        result.sheetsRead << file;
        // An empty sheet is listed as read but is not scanned.
        if (text->isEmpty())
            continue;
        report(QStringLiteral("Обработка CSS: ") + QFileInfo(file).fileName() +
               QStringLiteral(" ..."));
        if (const auto hit = scan(*text, search, &sheetSelectors)) {
            // Sheet positions count from the sheet's own text, whose line breaks readDiskFile made
            // CR LF.
            result.found = Location{file, *hit + 1};
            report(QStringLiteral("Обработка CSS завершена."));
            return result;
        }
    }

    result.selectors = documentSelectors + sheetSelectors;
    // The stable sort keeps texts that differ only in case in the order found, document before
    // sheets.
    if (!searching)
        std::stable_sort(result.selectors.begin(), result.selectors.end(),
                         [](const QString &a, const QString &b) {
                             return a.compare(b, Qt::CaseInsensitive) < 0;
                         });
    report(QStringLiteral("Обработка CSS завершена."));
    return result;
}

QString ClassCollector::classNamesText() const {
    return classNames().selectors.join(QStringLiteral("\r\n"));
}
