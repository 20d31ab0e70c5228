#pragma once

#include <Qsci/qscilexerhtml.h>

// The HTML highlighter with the names of current HTML: the elements and attributes of the
// living standard (sectioning elements, media, forms, ARIA) and today's JavaScript keywords
// for script blocks. The component's own lists stop at HTML 4, so everything newer was painted
// as unknown.
class HtmlLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    explicit HtmlLexer(QObject *parent = nullptr);

    const char *keywords(int set) const override;
    // JavaScript keywords get a colour of their own (the component sets them apart only by a
    // bold face, which the editor's one font takes away), and attributes outside the list
    // (data-*, those of frameworks) look like attributes, not like errors.
    QColor defaultColor(int style) const override;

    // The space-separated lists handed to the component (lower case).
    static const QByteArray &htmlWords();
    static const QByteArray &javaScriptWords();
};
