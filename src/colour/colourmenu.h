#pragma once

#include "foundation/textutil.h"

#include <QList>
#include <QMenu>
#include <optional>

// The colour menu "MENU_RCLR": create or change the code at the caret, insert a style property
// with a colour, or take one of the document's colours or a recent one. Every colour item keeps
// its colour in its data. Items of the two lists are named "DOC_COLOR_" and "RECENT_COLOR_"
// with their index and are rebuilt for each showing.
class ColourMenu : public QMenu {
    Q_OBJECT
public:
    using ColourValue = textutil::ColourValue;

    explicit ColourMenu(QWidget *parent = nullptr);

    // Readies the menu for a showing. In pick mode only the colours are offered. codeColour is
    // the colour of the code at the caret, if the caret is on one. document lists the codes in
    // the order the document holds them; they are shown last first.
    void prepare(bool pickMode, std::optional<ColourValue> codeColour,
                 const QList<ColourValue> &recent, const QList<ColourValue> &document);

    QAction *createAction() const { return m_create; }
    QAction *changeAction() const { return m_change; }
    QMenu *styleMenu() const { return m_style; }
    QList<QAction *> recentActions() const { return itemsNamed(kRecentPrefix); }
    QList<QAction *> documentActions() const { return itemsNamed(kDocumentPrefix); }

    // The CSS property a style item inserts ("background:;"), empty for other items.
    static QString styleText(const QAction *action);
    // The colour of a colour item.
    static std::optional<ColourValue> itemColour(const QAction *action);

    // A 16 × 16 square of the colour with a black frame.
    static QIcon swatchIcon(ColourValue colour);
    // The code, four blanks and the colour's Russian name.
    static QString itemCaption(ColourValue colour);

    static const QString kRecentPrefix;
    static const QString kDocumentPrefix;

private:
    QList<QAction *> itemsNamed(const QString &prefix) const;
    void removeItems(const QString &prefix);
    QAction *colourItem(ColourValue colour, const QString &name);

    QAction *m_create = nullptr;
    QAction *m_change = nullptr;
    QMenu *m_style = nullptr;
    QAction *m_styleAction = nullptr;
    QAction *m_documentSection = nullptr;
    QAction *m_recentSection = nullptr;
};
