/*
 * Wraps a QIcon that the stored maker creates on first use. Every drawing, measuring and adding
 * call goes through loaded(), which runs the maker once and then forwards the call to the icon it
 * made.
 */
#include "commands/lazyiconengine.h"

LazyIconEngine::LazyIconEngine(Maker maker) : m_maker(std::move(maker)) {}

QIcon &LazyIconEngine::loaded() {
    if (!m_loaded) {
        // The flag is set before the maker runs, so the maker is called at most once.
        m_loaded = true;
        m_icon = m_maker();
    }
    return m_icon;
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state) {
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    // Asked in device pixels; the icon's own actualSize would apply the screen's ratio again.
    // A file icon's pixmap is always scaled to its actual size, so its size is the answer.
    return pixmap(size, mode, state).size();
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    // A ratio of 1.0 means the requested size is taken as device pixels.
    return loaded().pixmap(size, 1.0, mode, state);
}

QPixmap LazyIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale) {
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    // Example: 44x44 asked for at scale 2 requests 22x22 at ratio 2, which yields a 44x44 pixmap.
    return loaded().pixmap(size / scale, scale, mode, state);
}

void LazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) {
    loaded().addPixmap(pixmap, mode, state);
}

void LazyIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                             QIcon::State state) {
    loaded().addFile(fileName, size, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return loaded().availableSizes(mode, state);
}

QString LazyIconEngine::key() const {
    return QStringLiteral("LazyIconEngine");
}

QIconEngine *LazyIconEngine::clone() const {
    // The copy takes the maker, the flag and the icon as they stand, so a clone of an icon that is
    // already made does not run the maker again.
    return new LazyIconEngine(*this);
}

bool LazyIconEngine::isNull() {
    return m_loaded && m_icon.isNull();
}
