/*
 * Gives each of the four template mark characters, wherever it stands in a block, the light blue
 * background from markColour, while all other characters keep their format.
 */
#include "seo/templatehighlighter.h"

TemplateHighlighter::TemplateHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

QColor TemplateHighlighter::markColour() {
    return QColor(204, 236, 255);
}

void TemplateHighlighter::highlightBlock(const QString &text) {
    QTextCharFormat mark;
    mark.setBackground(markColour());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'|' || c == u'#' || c == u'{' || c == u'}')
            setFormat(int(i), 1, mark);
    }
}
