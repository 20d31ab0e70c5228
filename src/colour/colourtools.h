#pragma once

#include "framework/colourchooser.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

class CodeEditor;
class ColourMenu;
class ColourPanel;
class FeatureContext;
class PaletteDialog;
class QAction;
class QFrame;

// The colour tools of the main window: the colour code at the caret and its editing in the
// palette window, the colour menu, the colour panel's page, the sample at the caret, the
// recent colours and the copy and paste of style swatches. The current colour, the pick mode
// and the copied swatch colour live here for the run.
class ColourTools : public QObject, public ColourChooser {
    Q_OBJECT
public:
    explicit ColourTools(FeatureContext &context, QObject *parent = nullptr);
    ~ColourTools() override;

    FeatureContext &context() const { return m_context; }

    ColourValue currentColour() const { return m_current; }
    void setCurrentColour(ColourValue colour) { m_current = colour; }
    // The value of the code the last look at the caret found.
    ColourValue recognisedColour() const { return m_recognised; }

    // The code at the caret. With a colour given, the code is replaced by it (written short with
    // shorten where possible); with select, the code (the new one) ends up selected; with
    // remember, the resulting colour joins the recent colours. False when the caret is on no code
    // (nothing changes then).
    bool colourCodeAtCaret(std::optional<ColourValue> put, bool select, bool shorten,
                           bool remember);
    // Puts a colour at the caret: replaces the code there, or else inserts the code at the
    // caret in place of nothing and selects it. The editor gets the focus.
    void putColour(ColourValue colour, bool shorten);
    // Inserts a code in place of the selection (no code check).
    void insertColour(ColourValue colour, bool shorten);

    // Adds a colour to the recent colours; a settings file that cannot be written goes to the
    // message log.
    void saveRecentColour(ColourValue colour);

    // The colour menu at the mouse. In pick mode only the colours are offered, and the one
    // chosen is returned; nothing when the menu was closed without a choice.
    void popUpMenu();
    std::optional<ColourValue> pickRecentColour();
    ColourMenu *menu() const;
    bool pickMode() const { return m_pickMode; }

    // The palette window, made on first use.
    PaletteDialog *palette();
    ColourPanel *panel() const;
    QFrame *caretSample() const;

    // ColourChooser
    Choice choose(ColourValue colour) override;
    void editSwatch(HoverShape *swatch) override;
    void popUpSwatchMenu(HoverShape *swatch, const QPoint &globalPosition) override;
    void setLiveLink(std::function<void(ColourValue)> onColour,
                     std::function<void()> onRefresh) override;
    bool colourAtCaret(bool select = false) override;
    void changeColourAtCaret() override;
    // Also redraws the panel's square for the colour's hue while the colour page is shown and
    // the colour is no grey.
    void showCaretSample() override;

    // The colour a swatch shows.
    static ColourValue swatchColour(const HoverShape *swatch);
    static void setSwatchColour(HoverShape *swatch, ColourValue colour);
    // The copied swatch colour, if any.
    std::optional<ColourValue> copiedColour() const { return m_copied; }

    // Builds the colour page of the side panel inside page.
    void buildPanel(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void itemChosen(QAction *action);
    void create(const QString &property);
    bool shortenCodes() const;

    FeatureContext &m_context;
    ColourValue m_current = 0;
    ColourValue m_recognised = 0;
    bool m_pickMode = false;
    std::optional<ColourValue> m_pickResult;
    std::optional<ColourValue> m_copied;
    QPointer<ColourMenu> m_menu;
    QPointer<ColourPanel> m_panel;
    // Held as a widget: the sample is also filtered while it is being destroyed, when it is
    // no frame any more.
    QPointer<QWidget> m_sample;
    QTimer m_sampleTimer;
    QPointer<PaletteDialog> m_paletteLinked;
    std::function<void(ColourValue)> m_liveColour;
    std::function<void()> m_liveRefresh;
};
