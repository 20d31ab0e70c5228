#pragma once

#include <QIcon>
#include <QWidget>

class QAction;
class QMenu;

// One item of the recent documents menu, 500 x 22 pixels: the file's icon, its name in bold
// with the extension in regular type, and for the item under the mouse the folder it is in.
// Clicks go on to the menu, which triggers the item's action.
class RecentItemWidget : public QWidget {
    Q_OBJECT
public:
    RecentItemWidget(const QString &path, const QIcon &icon, QAction *action, QMenu *menu);

    QSize sizeHint() const override { return QSize(500, 22); }
    QString path() const { return m_path; }
    // Whether the item is drawn as the selected one.
    bool isSelected() const;

    // The pieces drawn: the name without its extension, the extension, the folder.
    static QString baseName(const QString &path);
    static QString extension(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_path;
    QIcon m_icon;
    QAction *m_action;
    QMenu *m_menu;
};
