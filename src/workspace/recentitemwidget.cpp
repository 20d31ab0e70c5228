/*
 * Draws one entry of the recent documents menu by hand. The widget keeps only its path, icon,
 * action and menu, and on each paint it asks the menu whether its action is the active one to
 * choose between the highlighted and plain look. Repaints come from the menu's hovered signal and
 * from a deferred update after the mouse leaves.
 */
#include "workspace/recentitemwidget.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace {

const QColor kName(0x00, 0x29, 0x5E);
const QColor kExtension(0x4D, 0x7B, 0xAA);
const QColor kPanel(0xEF, 0xF1, 0xF4);
const QColor kFrame(0x7D, 0xA2, 0xCE);

} // namespace

RecentItemWidget::RecentItemWidget(const QString &path, const QIcon &icon, QAction *action,
                                   QMenu *menu)
    : QWidget(nullptr), m_path(path), m_icon(icon), m_action(action), m_menu(menu) {
    setFixedSize(500, 22);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(path);
    // The menu knows which item is under the mouse; repaint when that changes.
    connect(menu, &QMenu::hovered, this, [this] { update(); });
}

bool RecentItemWidget::isSelected() const {
    // With no menu the item is never drawn as selected.
    return m_menu && m_menu->activeAction() == m_action;
}

// Splits at the last dot of the file name: "a.tar.gz" gives "a.tar" and ".bashrc" gives an empty
// name.
QString RecentItemWidget::baseName(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString RecentItemWidget::extension(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // With no dot the extension is empty, and paintEvent then draws no ".ext" part.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

void RecentItemWidget::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    // The menu forgets its active item after this event; draw the item plain once it has.
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void RecentItemWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect r = rect();
    const bool selected = isSelected();
    p.fillRect(r, Qt::white);
    if (selected) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xF4, 0xF8, 0xFD));
        g.setColorAt(1, QColor(0xDA, 0xE7, 0xF6));
        p.setPen(kFrame);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    } else {
        p.fillRect(r.adjusted(1, 1, -1, -1), kPanel);
    }
    // The icon is centred vertically: (22 - 16) / 2 = 3.
    m_icon.paint(&p, QRect(6, (r.height() - 16) / 2, 16, 16));

    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(12);
    bold.setBold(true);
    QFont regular = bold;
    regular.setBold(false);

    int x = 30;
    const QString base = baseName(m_path);
    const QString ext = extension(m_path);
    p.setFont(bold);
    p.setPen(kName);
    p.drawText(QRect(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, base);
    // x advances by the measured width so the extension follows the name with no gap.
    x += QFontMetrics(bold).horizontalAdvance(base);
    if (!ext.isEmpty()) {
        const QString shown = QLatin1Char('.') + ext;
        p.setFont(regular);
        p.setPen(kExtension);
        p.drawText(QRect(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += QFontMetrics(regular).horizontalAdvance(shown);
    }
    if (selected) {
        QFont folderFont(QStringLiteral("Verdana"));
        folderFont.setPixelSize(11);
        // The folder is drawn only for the selected item, 10 pixels after the extension. If the
        // name reaches x 480, room is 500 - 490 - 4 = 6, so no folder is drawn.
        x += 10;
        const int room = r.width() - x - 4;
        if (room > 20) {
            const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
            p.setFont(folderFont);
            p.setPen(QColor(0x55, 0x5F, 0x6B));
            p.drawText(QRect(x, 0, room, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(folderFont).elidedText(folder, Qt::ElideMiddle, room));
        }
    }
}
