/*
 * Builds the colour menu once with its fixed actions, a style submenu and two section headings.
 * Before each showing, prepare() deletes the two colour lists and builds them again. Colour items
 * are found again by their object-name prefix, and each one carries its colour in a dynamic
 * property that itemColour() reads back; style items carry the property text that styleText()
 * returns instead. Recent items are appended after the last heading, while document items are
 * inserted between the two headings.
 */
#include "colour/colourmenu.h"

#include <QPainter>
#include <QPixmap>

// Neither prefix starts the other or any fixed name, so itemsNamed() never mixes the two lists.
const QString ColourMenu::kRecentPrefix = QStringLiteral("RECENT_COLOR_");
const QString ColourMenu::kDocumentPrefix = QStringLiteral("DOC_COLOR_");

namespace {

// A style item gets only the first property and a colour item only the second, which is how
// itemChosen tells them apart.
const char *const kStyleProperty = "colourStyleText";
const char *const kColourProperty = "colourValue";

} // namespace

ColourMenu::ColourMenu(QWidget *parent) : QMenu(parent) {
    setObjectName(QStringLiteral("MENU_RCLR"));
    m_create = addAction(QStringLiteral("Создать"));
    m_create->setObjectName(QStringLiteral("CLR_CREATE"));
    m_change = addAction(QStringLiteral("Изменить"));
    m_change->setObjectName(QStringLiteral("CLR_CHANGE"));
    m_style = addMenu(QStringLiteral("Вставить в стиль"));
    m_style->setObjectName(QStringLiteral("CLR_STYLE"));
    m_styleAction = m_style->menuAction();
    const QStringList captions = {QStringLiteral("Background"), QStringLiteral("Color"),
                                  QStringLiteral("Background-color"),
                                  QStringLiteral("Border-color")};
    for (const QString &caption : captions) {
        QAction *item = m_style->addAction(caption);
        // Example: Border-color gives border-color:;, the text create() inserts around a new code.
        item->setProperty(kStyleProperty, caption.toLower() + QStringLiteral(":;"));
    }
    m_documentSection = addSection(QStringLiteral("Цвета документа"));
    m_recentSection = addSection(QStringLiteral("Недавно использованные"));
}

void ColourMenu::prepare(bool pickMode, std::optional<ColourValue> codeColour,
                         const QList<ColourValue> &recent, const QList<ColourValue> &document) {
    m_create->setVisible(!pickMode);
    m_change->setVisible(!pickMode);
    m_styleAction->setVisible(!pickMode);
    m_create->setEnabled(!codeColour);
    m_change->setEnabled(codeColour.has_value());
    m_change->setIcon(codeColour ? swatchIcon(*codeColour) : QIcon());

    // Removing the old items first restarts the numbering at zero, so names never repeat.
    removeItems(kRecentPrefix);
    for (qsizetype i = 0; i < recent.size(); ++i)
        addAction(colourItem(recent[i], kRecentPrefix + QString::number(i)));

    removeItems(kDocumentPrefix);
    // Each goes right after the heading, so the list ends up last found first.
    const QList<QAction *> all = actions();
    const qsizetype at = all.indexOf(m_documentSection) + 1;
    QAction *before = at < all.size() ? all[at] : nullptr;
    // With document colours A, B, C the menu reads: heading, C, B, A, then the recent heading.
    for (qsizetype i = 0; i < document.size(); ++i) {
        QAction *item = colourItem(document[i], kDocumentPrefix + QString::number(i));
        insertAction(before, item);
        before = item;
    }
}

QString ColourMenu::styleText(const QAction *action) {
    return action ? action->property(kStyleProperty).toString() : QString();
}

std::optional<textutil::ColourValue> ColourMenu::itemColour(const QAction *action) {
    if (!action)
        return std::nullopt;
    // The fixed actions and the style items have no colour property, so they give an empty result.
    const QVariant value = action->property(kColourProperty);
    if (!value.isValid())
        return std::nullopt;
    return value.value<quint32>();
}

QIcon ColourMenu::swatchIcon(ColourValue colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(
        QColor(textutil::redOf(colour), textutil::greenOf(colour), textutil::blueOf(colour)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

QString ColourMenu::itemCaption(ColourValue colour) {
    return textutil::webColour(colour, false) + QStringLiteral("    ") +
           textutil::colourName(colour, true);
}

QList<QAction *> ColourMenu::itemsNamed(const QString &prefix) const {
    QList<QAction *> found;
    for (QAction *action : actions()) {
        if (action->objectName().startsWith(prefix))
            found.append(action);
    }
    return found;
}

void ColourMenu::removeItems(const QString &prefix) {
    for (QAction *action : itemsNamed(prefix)) {
        removeAction(action);
        // Items are children of this menu, so removeAction() alone would keep them alive until the
        // menu is destroyed.
        delete action;
    }
}

QAction *ColourMenu::colourItem(ColourValue colour, const QString &name) {
    auto *item = new QAction(swatchIcon(colour), itemCaption(colour), this);
    item->setObjectName(name);
    item->setProperty(kColourProperty, QVariant::fromValue(quint32(colour)));
    return item;
}
