/*
 * Checks MessageBoxDialog's caption rules, its fixed layout around a plain-text label, and that
 * showMessage runs it modally. The label sits at (15,15) and is sized to its text. The box is the
 * label width plus 30 wide, but no less than 130, and the label height plus 30 plus 45 high. It
 * cannot be resized and is centred on the available screen area. The OK button is 100 by 30 and
 * centred horizontally below the label.
 */
#include "widgets/messagebox.h"

#include "foundation/htmlhelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void caption_data();
    void caption();
    void geometry_data();
    void geometry();
    void plainTextOnly();
    void buttonCloses();
    void showMessageIsModal();
};

void TestMessageBox::caption_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // "[progtitle]" is replaced by the title set through htmlhelpers; any other title, even an
    // empty one, is used as given.
    QTest::newRow("program title") << "[progtitle]"
                                   << "Редактор";
    QTest::newRow("own title") << "Ошибка"
                               << "Ошибка";
    QTest::newRow("empty title stays empty") << ""
                                             << "";
}

void TestMessageBox::caption() {
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // The program title is set before the boxes are built, since their caption is taken from it.
    htmlhelpers::setCurrentApplicationTitle(QStringLiteral("Редактор"));
    MessageBoxDialog box(QStringLiteral("Текст"), title);
    QCOMPARE(box.windowTitle(), expected);
    QCOMPARE(MessageBoxDialog::captionFor(title), expected);
    // Without a title argument the program's title is used.
    MessageBoxDialog plain(QStringLiteral("Текст"));
    QCOMPARE(plain.windowTitle(), QStringLiteral("Редактор"));
}

void TestMessageBox::geometry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("short") << "Да" << true;
    QTest::newRow("long") << "Файл не может быть сохранен, потому что папка защищена от записи."
                          << false;
    QTest::newRow("several lines, CR LF") << "Первая строка\r\nВторая, более длинная строка\r\n"
                                             "Третья"
                                          << false;
}

void TestMessageBox::geometry() {
    QFETCH(QString, text);
    QFETCH(bool, narrow);
    MessageBoxDialog box(text, QStringLiteral("Заголовок"));
    QCOMPARE(box.font().pointSize(), 10);

    QLabel *label = box.textLabel();
    QCOMPARE(label->pos(), QPoint(15, 15));
    QCOMPARE(label->font().pointSize(), 10);
    // The label is sized to its text: exactly what it asks for.
    QCOMPARE(label->size(), label->sizeHint());
    // One line per CR LF pair, plus one; the label must be at least that many font lines high.
    const int lines = int(text.count(QStringLiteral("\r\n"))) + 1;
    QVERIFY(label->height() >= lines * QFontMetrics(label->font()).height());

    const int width = label->width();
    const int height = label->height();
    // A short text leaves the box at its 130-pixel minimum. For example, a label 60 wide gives 90,
    // so the box is 130 wide and OK sits at 65 - 50 = 15.
    if (narrow)
        QVERIFY(width + 30 < 130);
    else
        QVERIFY(width + 30 > 130);
    QCOMPARE(box.width(), qMax(width + 30, 130));
    QCOMPARE(box.height(), height + 30 + 45);
    // Equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(box.minimumSize(), box.maximumSize());

    QPushButton *ok = box.okButton();
    QCOMPARE(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
    QCOMPARE(ok->size(), QSize(100, 30));
    QCOMPARE(ok->x(), box.width() / 2 - 50);
    // The button's top sits 15 pixels below the label's bottom edge, which is at 15 plus the label
    // height.
    QCOMPARE(ok->y(), height + 30);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The box must be centred to within one pixel, which allows for rounding.
    QVERIFY(qAbs(box.frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(box.frameGeometry().center().y() - area.center().y()) <= 1);
}

void TestMessageBox::plainTextOnly() {
    MessageBoxDialog box(QStringLiteral("<b>не жирный</b>"), QStringLiteral("x"));
    // Markup is shown as written, not rendered.
    QCOMPARE(box.textLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(box.textLabel()->text(), QStringLiteral("<b>не жирный</b>"));
}

void TestMessageBox::buttonCloses() {
    MessageBoxDialog box(QStringLiteral("Готово"), QStringLiteral("x"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.okButton(), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // The OK click accepts the dialog rather than rejecting it.
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void TestMessageBox::showMessageIsModal() {
    QString seenTitle;
    QString seenText;
    bool clicked = false;
    // Queued before showMessage, this runs inside its modal loop and clicks OK on the box it
    // finds.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<MessageBoxDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seenTitle = box->windowTitle();
        seenText = box->textLabel()->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
        clicked = true;
    });
    // Returns only once the button has closed the box; a missing box would hang the test.
    showMessage(QStringLiteral("Сообщение"), QStringLiteral("Заголовок"));
    QVERIFY(clicked);
    QCOMPARE(seenTitle, QStringLiteral("Заголовок"));
    QCOMPARE(seenText, QStringLiteral("Сообщение"));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
