#pragma once

#include "colour/core/palettemodel.h"

#include <QDialog>
#include <QList>
#include <QTimer>
#include <functional>
#include <optional>

class ColourImageView;
class DragHandle;
class FeatureContext;
class HoverShape;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The palette window "Палитра": a square of brightness against whiteness for one hue, the hue
// bar, arrows and handles for each coordinate, the R, G, B and H, S, L fields, the code field
// in five notations, the limits, basic and desktop colours, and the recent and document
// colours. A caller hands it a colour, shows it modally and reads colour() afterwards; okPressed()
// tells whether it was closed with "OK". Made once and kept, with its coordinates, limits and
// notation, for the run.
class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    using ColourValue = textutil::ColourValue;

    explicit PaletteDialog(FeatureContext &context, QWidget *parent = nullptr);

    // Takes a colour; with showAsImported it is also shown as the colour handed in.
    void importColour(ColourValue colour, bool showAsImported = true);
    ColourValue colour() const { return m_model.colour(); }
    bool okPressed() const { return m_ok; }
    // Clears the OK flag and shows the window modally; returns okPressed().
    bool run();

    // The recent and document colours button asks this for a colour; nothing when none was
    // chosen.
    void setRecentPicker(std::function<std::optional<ColourValue>()> picker) {
        m_recentPicker = std::move(picker);
    }

    const PaletteModel &model() const { return m_model; }
    ColourImageView *square() const { return m_square; }
    ColourImageView *hueBar() const { return m_hueBar; }
    QLineEdit *redField() const { return m_rgb[0]; }
    QLineEdit *greenField() const { return m_rgb[1]; }
    QLineEdit *blueField() const { return m_rgb[2]; }
    QLabel *hueField() const { return m_hsl[0]; }
    QLabel *saturationField() const { return m_hsl[1]; }
    QLabel *brightnessField() const { return m_hsl[2]; }
    QLineEdit *codeField() const { return m_code; }
    QCheckBox *webSafeBox() const { return m_webSafe; }
    QCheckBox *shortBox() const { return m_short; }
    QComboBox *systemColourList() const { return m_systemColours; }
    QToolButton *modeButton() const { return m_modeButton; }
    QToolButton *copyButton() const { return m_copyButton; }
    QToolButton *recentButton() const { return m_recentButton; }
    QPushButton *okButton() const { return m_okButton; }
    const QList<HoverShape *> &basicSwatches() const { return m_basic; }
    QWidget *selector() const { return m_selector; }
    DragHandle *hueSelector() const { return m_hueSelector; }

    // Chooses a code notation by its index in the mode menu (0 … 4).
    void setNotation(int index);

signals:
    // A change made by dragging or by the arrow buttons.
    void liveColourChanged(textutil::ColourValue colour);
    // 100 ms after the last of them.
    void liveRefreshDue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPicker(QWidget *area);
    QWidget *buildFields();
    void refresh();
    void redrawSquare();
    void placeSelectors();
    void moved(bool live);
    void squarePointed(QPoint point);
    void stepHue(int delta);
    void stepPoint(int dx, int dy);
    void limitToggled(QCheckBox *box, bool on);
    void rgbEntered();
    void codeEntered();
    void systemColourChosen(int index);
    void recentChosen();
    void okClicked();

    FeatureContext &m_context;
    PaletteModel m_model;
    bool m_ok = false;
    bool m_updating = false;
    int m_drawnHue = -1;
    colourgrid::Limit m_drawnLimit = colourgrid::Limit::None;
    int m_dragStart = 0;
    QTimer m_liveTimer;
    std::function<std::optional<ColourValue>()> m_recentPicker;

    ColourImageView *m_square = nullptr;
    ColourImageView *m_hueBar = nullptr;
    QFrame *m_selector = nullptr;
    DragHandle *m_hueSelector = nullptr;
    DragHandle *m_ligHandle = nullptr;
    DragHandle *m_satHandle = nullptr;
    QFrame *m_maxMark = nullptr;
    QFrame *m_desatMark = nullptr;
    QFrame *m_maxSatMark = nullptr;
    QFrame *m_imported = nullptr;
    QFrame *m_new = nullptr;
    QLineEdit *m_rgb[3] = {};
    QFrame *m_rgbMarks[3] = {};
    QLabel *m_hsl[3] = {};
    QFrame *m_hslMarks[3] = {};
    QLineEdit *m_code = nullptr;
    QCheckBox *m_webSafe = nullptr;
    QCheckBox *m_short = nullptr;
    QComboBox *m_systemColours = nullptr;
    QToolButton *m_modeButton = nullptr;
    QToolButton *m_copyButton = nullptr;
    QToolButton *m_recentButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QList<HoverShape *> m_basic;
    QList<QAction *> m_modeActions;
};
