#pragma once

#include "settings/core/highlighterscheme.h"

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QPushButton;

// The look of one highlighting element: its colour, its background and the four font styles,
// shown on a sample in the editor's font and background.
class HighlightFontDialog : public QDialog {
    Q_OBJECT

public:
    explicit HighlightFontDialog(QWidget *parent = nullptr);

    // Shows the element's look; true and the new look in attribute when the user pressed OK,
    // false and attribute untouched otherwise.
    bool edit(HighlighterScheme::Attribute &attribute, const QColor &editorBackground,
              const QFont &editorFont);

    // What OK would return now.
    HighlighterScheme::Attribute attribute() const;
    void setAttribute(const HighlighterScheme::Attribute &attribute, const QColor &editorBackground,
                      const QFont &editorFont);

private:
    void chooseColour(QPushButton *swatch, QCheckBox *box, quint32 &colour);
    void paintSwatch(QPushButton *swatch, quint32 colour);
    void redrawSample();

    QCheckBox *m_colourCheck = nullptr;
    QCheckBox *m_backgroundCheck = nullptr;
    QPushButton *m_colourSwatch = nullptr;
    QPushButton *m_backgroundSwatch = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QWidget *m_patch = nullptr;
    QLabel *m_sample = nullptr;
    quint32 m_foreground = 0;
    quint32 m_background = 0;
    QColor m_editorBackground = Qt::white;
    QFont m_editorFont;
};
