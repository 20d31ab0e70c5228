/*
 * Builds a fixed-size message dialog from its text. The constructor measures the text in the box's
 * font, places the label and the button from that size and centres the window; showEvent centres
 * it again once the frame is known. captionFor turns the "[progtitle]" placeholder into the
 * application's title, and showMessage runs one box modally on the stack.
 */
#include "messagebox.h"

#include "foundation/htmlhelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

MessageBoxDialog::MessageBoxDialog(const QString &text, const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_text(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("ОК"), this)) {
    setWindowTitle(captionFor(title));
    QFont boxFont = font();
    boxFont.setPointSize(10);
    setFont(boxFont);

    // Program texts break lines with CR LF; the label wants plain LF.
    QString shown = text;
    // Replacing CR LF before lone CR keeps each CR LF one line break instead of two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');

    const QFontMetrics metrics(boxFont);
    // With a zero rectangle and no word-wrap flag each line is measured whole, so the width is
    // that of the longest line.
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, shown);
    const int textWidth = measured.width();
    const int textHeight = measured.height();

    m_text->setFont(boxFont);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMargin(0);
    m_text->setIndent(0);
    m_text->setText(shown);
    m_text->setGeometry(15, 15, textWidth, textHeight);

    // Text 200 x 34 gives a 230 x 109 window with the button at 65, 64; the 130 minimum leaves 15
    // pixels each side of the 100-pixel button.
    const int clientWidth = qMax(textWidth + 30, 130);
    const int clientHeight = textHeight + 30 + 45;
    m_ok->setGeometry(clientWidth / 2 - 50, textHeight + 30, 100, 30);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(clientWidth, clientHeight);
    centreOnScreen();
}

void MessageBoxDialog::showEvent(QShowEvent *event) {
    // The frame is known only once the window exists; centre again with it.
    centreOnScreen();
    QDialog::showEvent(event);
}

void MessageBoxDialog::centreOnScreen() {
    const QWidget *owner = parentWidget();
    // A box with no parent goes to the primary screen; with no screen at all it stays where it is.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

QString MessageBoxDialog::captionFor(const QString &title) {
    // Any other title is shown as given.
    if (title != QStringLiteral("[progtitle]"))
        return title;
    return htmlhelpers::currentApplicationTitle();
}

void showMessage(const QString &text, const QString &title, QWidget *parent) {
    MessageBoxDialog box(text, title, parent);
    box.exec();
}
