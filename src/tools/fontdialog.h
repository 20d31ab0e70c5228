#pragma once

#include "tools/core/fontstyle.h"

#include <QDialog>
#include <QHash>
#include <optional>

class FeatureContext;
class HoverShape;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QPushButton;
class StyledButton;
class WebView;

// "Шрифт" ("TFONTFORM"): a font style from five tabs of choices, previewed live, inserted as
// a style, a style attribute or an element around the selection, or put on the clipboard;
// named templates in FontTemplates.ZKV. The link window asks it for a bare style. Kept until
// the program ends, so its choices survive between uses.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(FeatureContext &context);

    // Shows the window modally; on OK the result goes to the document or the clipboard.
    void run();
    // Shows the window modally for another window: the style on OK, nothing otherwise.
    std::optional<QString> requestStyle();

    QString style() const { return m_style; }
    fontstyle::Choices choices() const;
    void applyChoices(const fontstyle::Choices &choices);

    // The template list, from FontTemplates.ZKV in file order.
    void refillTemplates();
    void loadTemplate(const QString &name);
    void saveTemplate();
    void deleteTemplate();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeFontPage();
    QWidget *makeSizePage();
    QWidget *makeStylePage();
    QWidget *makeColourPage();
    QWidget *makeResultPage();
    QCheckBox *box(const char *name, const QString &caption = QString());
    HoverShape *swatch(const char *name, textutil::ColourValue colour);
    void exclude(QCheckBox *checked, std::initializer_list<QCheckBox *> others);
    void onClassText(const QString &text);
    void onOk();
    void rebuild();

    FeatureContext &m_context;
    QHash<QString, QCheckBox *> m_boxes;
    QTabWidget *m_settings;
    QTabWidget *m_views;
    QFontComboBox *m_fontName;
    QLineEdit *m_altFonts;
    QFontComboBox *m_altPicker;
    QComboBox *m_class;
    QComboBox *m_templates;
    StyledButton *m_save;
    StyledButton *m_delete;
    struct SizeRow {
        QCheckBox *use = nullptr;
        NumberEdit *value = nullptr;
        QComboBox *unit = nullptr;
    };
    SizeRow m_sizes[4];
    HoverShape *m_fontColour;
    HoverShape *m_stringColour;
    HoverShape *m_previewColour;
    QComboBox *m_resultMode;
    QPlainTextEdit *m_sample;
    WebView *m_preview;
    QPushButton *m_ok;

    QString m_style;
    QString m_className;
    QString m_head;
    bool m_loading = false;
    bool m_requesting = false;
    std::optional<QString> m_requestResult;
};

// The handler of "tools_font".
void runFontTool(FeatureContext &context);
