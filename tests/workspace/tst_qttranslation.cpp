// Qt's own texts in a Russian program: standard buttons and the menus of text fields.
#include "foundation/qttranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Returns true at the first character whose Unicode script is Cyrillic, and false for an empty
// string. Message box buttons and menu entries are checked this way, not against exact Russian
// words.
bool hasCyrillic(const QString &text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

} // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void standardTextsReadRussian();
};

// Order matters here: the box built before installRussianTranslation still reads "Cancel". Widgets
// created after the install read their translated text, so Cancel becomes "Отмена".
void TestQtTranslation::standardTextsReadRussian() {
    // English before: the change below is the loader's doing.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    QVERIFY(installRussianTranslation(*QCoreApplication::instance()));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (const QMessageBox::StandardButton b :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        QVERIFY2(hasCyrillic(box.button(b)->text()), qPrintable(box.button(b)->text()));

    QLineEdit field;
    // The caller owns the menu returned by createStandardContextMenu, so the unique_ptr deletes
    // it. Separators carry no text and are skipped. Requiring entries > 0 keeps an empty menu from
    // passing with no checks at all.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    int entries = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++entries;
        QVERIFY2(hasCyrillic(action->text()), qPrintable(action->text()));
    }
    QVERIFY(entries > 0);
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
