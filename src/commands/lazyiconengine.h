#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>

// An icon that is made only when it is first drawn or measured. Reading and drawing every
// toolbar picture at start cost more than the rest of the start together, and most buttons
// sit on tabs that have not been opened yet. Once made, every request goes to the icon the
// maker returned, so the pictures are the same as if it had been made at once.
class LazyIconEngine : public QIconEngine {
public:
    using Maker = std::function<QIcon()>;
    // The maker must give a picture: the icon counts as not null until it has been made.
    explicit LazyIconEngine(Maker maker);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool isNull() override;

private:
    QIcon &loaded();

    Maker m_maker;
    QIcon m_icon;
    bool m_loaded = false;
};
