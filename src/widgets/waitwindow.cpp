/*
 * Builds the program's small always-on-top wait window and keeps its caption and progress bar in
 * step with long work. The constructor lays out an icon, a bold caption and a hidden bar, then
 * centres the window. showWait and showProgress make the window and the bar visible, setPosition
 * and setText change them, and closeWait restores the default caption, hides the bar and sets it
 * to 0 for the next use. While the window is visible, each change repaints at once instead of
 * waiting for the event loop.
 */
#include "widgets/waitwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

WaitWindow::WaitWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TWAITMESSAGE"));
    setWindowTitle(QStringLiteral("Подождите..."));
    setFixedSize(167, 60);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    setPalette(pal);

    auto *picture = new QLabel(this);
    // The first theme icon is tried, and the second is used when the theme lacks it; either is
    // drawn at 24×24.
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("content-loading-symbolic"),
                                        QIcon::fromTheme(QStringLiteral("document-open-recent")))
                           .pixmap(24, 24));
    m_label = new QLabel(QStringLiteral("Подождите..."), this);
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PROGRESS"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(8);
    // Stays hidden until showProgress, so long operations show the caption alone.
    m_progress->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(m_label, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_progress);

    // Centred on the free area of the primary screen; with no screen the window stays where Qt
    // places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WaitWindow::showProgress() {
    m_progress->show();
    m_progress->repaint();
}

void WaitWindow::setPosition(int percent) {
    m_progress->setValue(percent);
    if (isVisible())
        m_progress->repaint();
}

void WaitWindow::closeWait() {
    m_progress->hide();
    // Set back to 0 so that the next showProgress does not start from the last position.
    m_progress->setValue(0);
    m_label->setText(QStringLiteral("Подождите..."));
    hide();
}

void WaitWindow::showWait(const QString &text) {
    // An empty text falls back to the default caption.
    setText(text.isEmpty() ? QStringLiteral("Подождите...") : text);
    show();
    raise();
    repaint();
}

void WaitWindow::setText(const QString &text) {
    m_label->setText(text);
    if (isVisible())
        m_label->repaint();
}
