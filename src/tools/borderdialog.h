#pragma once

#include "tools/core/borderstyle.h"

#include <QDialog>
#include <array>

class FeatureContext;
class HoverShape;
class NumberEdit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class WebView;

// "Создание СSS-стиля рамок" ("TFBORDERS"): border declarations for all sides or for single
// sides, previewed on a sample box and put in place of the selection. Kept until the program
// ends, so every field keeps its value between uses.
class BorderDialog : public QDialog {
    Q_OBJECT
public:
    explicit BorderDialog(FeatureContext &context);

    // Shows the window modally; the declarations replace the selection when OK is accepted.
    void run();

    QString style() const { return m_style; }
    // The text the document gets, arranged as FORTABLE asks.
    QString resultText() const;
    WebView *preview() const { return m_preview; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowWidgets {
        QCheckBox *use = nullptr;
        NumberEdit *width = nullptr;
        HoverShape *swatch = nullptr;
        QButtonGroup *lines = nullptr;
        textutil::ColourValue colour = 0;
    };

    void makeRow(std::size_t index, const char *letter, const QString &label);
    // Checks or unchecks a row's box; a checked all-sides row and checked side rows exclude
    // each other.
    void setUsed(std::size_t index, bool used);
    void onSwatchChanged(std::size_t index);
    void reset();
    void rebuild();

    FeatureContext &m_context;
    std::array<RowWidgets, 5> m_rows;
    QCheckBox *m_forTable;
    WebView *m_preview;
    HoverShape *m_pageBackground;
    HoverShape *m_boxBackground;
    QLabel *m_note;
    QPushButton *m_ok;
    QPushButton *m_reset;
    QString m_style;
    bool m_shown = false;
    bool m_accepted = false;
    bool m_quiet = false;
};

// The handler of "tools_border".
void runBorderTool(FeatureContext &context);
