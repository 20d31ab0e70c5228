#pragma once

#include "seo/core/textvariantgenerator.h"

#include <QTimer>
#include <QWidget>

class FeatureContext;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TemplateHighlighter;

// The "Варианты текста" page of the analysis window: a template editor, a preview of the
// template's first variant a second after the last change, random variants on request, and
// templates kept in text files.
class TextVariantsPage : public QWidget {
    Q_OBJECT
public:
    explicit TextVariantsPage(FeatureContext &context, QWidget *parent = nullptr);

    // The template as typed ("\n" line breaks).
    QString templateText() const;
    void setTemplateText(const QString &text);
    // The template holds more than blanks.
    bool hasTemplate() const;

    // A variant with the page's options, shown in the result field and returned.
    QString generate(TextVariantGenerator::Mode mode);
    TextVariantGenerator &generator() { return m_generator; }

    // Loads a template file and shows a random variant of it; false (the user has been told)
    // when it cannot be read.
    bool openTemplate(const QString &path);
    // False (the user has been told) when it cannot be written.
    bool saveTemplate(const QString &path);

    QPlainTextEdit *templateEdit() const { return m_mem; }
    QPlainTextEdit *resultEdit() const { return m_generated; }
    QCheckBox *collapseBlanksBox() const { return m_delsp; }
    QCheckBox *capitalsBox() const { return m_autoup; }
    QCheckBox *highlightBox() const { return m_highlight; }
    QLabel *lengthLabel() const { return m_captcnt; }
    QPushButton *generateButton() const { return m_gentxt; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *helpButton() const { return m_help; }
    QTimer *previewTimer() { return &m_preview; }
    TemplateHighlighter *highlighter() const { return m_highlighter; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onTemplateChanged();
    void insertMarks(const QString &text, int caretBack = 0);
    void chooseAndOpen();
    void chooseAndSave();
    void copyResult();
    QPushButton *addInsertButton(const QString &caption, const QString &hint, const QString &text,
                                 int caretBack = 0);

    FeatureContext &m_context;
    TextVariantGenerator m_generator;
    QTimer m_preview;
    QPlainTextEdit *m_mem;
    QPlainTextEdit *m_generated;
    QCheckBox *m_delsp;
    QCheckBox *m_autoup;
    QCheckBox *m_highlight;
    QLabel *m_captcnt;
    QPushButton *m_gentxt;
    QPushButton *m_copy;
    QPushButton *m_open;
    QPushButton *m_save;
    QPushButton *m_help;
    QSplitter *m_split;
    TemplateHighlighter *m_highlighter;
    QWidget *m_insertRow;
    bool m_fixingBraces = false;
};
