#pragma once

#include <QWidget>

class QAction;
class QMenu;

// One user link in the "Ссылки" menu, 300 x 40 pixels: the name in bold on the first line, the
// address underlined in blue on the second; in delete mode a light red fill and a red cross.
// Clicks go on to the menu, which triggers the item's action.
class UserLinkItemWidget : public QWidget {
    Q_OBJECT
public:
    UserLinkItemWidget(const QString &name, const QString &address, bool deleteMode,
                       QAction *action, QMenu *menu);

    QSize sizeHint() const override { return QSize(300, 40); }
    bool isSelected() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_name;
    QString m_address;
    bool m_deleteMode;
    QAction *m_action;
    QMenu *m_menu;
};
