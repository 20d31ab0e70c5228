#pragma once

#include "colour/core/colourgrid.h"

#include <QList>
#include <QWidget>

class ColourImageView;
class ColourTools;
class HoverShape;
class NumberEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The colour page of the side panel: the hue bar, the square for the chosen hue with its
// marker, the pointed colour and its readout, the limits, eleven basic swatches and the
// red, green and blue fields with the colour they make. Colours chosen here are put at the
// caret through the colour tools.
class ColourPanel : public QWidget {
    Q_OBJECT
public:
    using ColourValue = textutil::ColourValue;

    ColourPanel(ColourTools &tools, QWidget *parent = nullptr);

    // Redraws the square for a colour's hue (the colour itself at full strength).
    void drawSquare(ColourValue hue);
    ColourValue squareHue() const { return m_hue; }

    ColourImageView *square() const { return m_square; }
    ColourImageView *hueBar() const { return m_hueBar; }
    QWidget *marker() const { return m_marker; }
    QFrame *viewer() const { return m_viewer; }
    QLabel *readout() const { return m_readout; }
    QCheckBox *webSafeBox() const { return m_webSafe; }
    QCheckBox *shortBox() const { return m_short; }
    const QList<HoverShape *> &swatches() const { return m_swatches; }
    NumberEdit *redField() const { return m_fields[0]; }
    NumberEdit *greenField() const { return m_fields[1]; }
    NumberEdit *blueField() const { return m_fields[2]; }
    QFrame *fieldsView() const { return m_fieldsView; }
    QPushButton *createButton() const { return m_createButton; }
    QPushButton *menuButton() const { return m_menuButton; }

    colourgrid::Limit limit() const;
    // The colour the three fields make.
    ColourValue fieldsColour() const;
    // What the readout says for a colour.
    QString readoutText(ColourValue colour) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPointed(ColourValue colour);
    void squareMoved(QPoint point, bool put);
    void barPointed(QPoint point);
    void fieldsChanged();
    void swatchReleased(HoverShape *swatch);
    ColourValue squarePixel(QPoint point) const;

    ColourTools &m_tools;
    ColourImageView *m_square = nullptr;
    ColourImageView *m_hueBar = nullptr;
    QWidget *m_marker = nullptr;
    QFrame *m_viewer = nullptr;
    QLabel *m_readout = nullptr;
    QCheckBox *m_webSafe = nullptr;
    QCheckBox *m_short = nullptr;
    QList<HoverShape *> m_swatches;
    NumberEdit *m_fields[3] = {};
    QFrame *m_fieldsView = nullptr;
    QPushButton *m_createButton = nullptr;
    QPushButton *m_menuButton = nullptr;
    ColourValue m_hue = textutil::rgb(255, 0, 0);
    bool m_drawn = false;
};
