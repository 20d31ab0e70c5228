#pragma once

#include <QSyntaxHighlighter>

// Marks the characters that steer a text variant template ("|", "#", "{" and "}") on a light
// blue ground.
class TemplateHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TemplateHighlighter(QTextDocument *document);

    static QColor markColour();

protected:
    void highlightBlock(const QString &text) override;
};
