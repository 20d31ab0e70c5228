/*
 * Builds a form for one toolbar button's caption, hint, picture, command lines and hotkey, filled
 * from a ButtonInfo, with a label above it that says where the button sits. info() reads the
 * fields back into a fresh ButtonInfo that keeps the id it was built with. Command text is stored
 * with CRLF line breaks and shown with LF breaks, and the two methods convert it in opposite
 * directions.
 */
#include "commands/buttoneditdialog.h"

#include "commands/hotkeyedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ButtonEditDialog::ButtonEditDialog(const ButtonInfo &info, const ButtonLocation &location,
                                   QWidget *parent)
    : QDialog(parent), m_id(info.id) {
    setObjectName(QStringLiteral("BUTTONEDIT"));
    setWindowTitle(QStringLiteral("Редактировать кнопку"));
    auto *layout = new QVBoxLayout(this);
    // The place "BAR" means the quick panel. Any other place is shown as a tab named by
    // location.tab: for a tab "Текст" the label reads "Вкладка «Текст»".
    const QString where = location.place == QLatin1String("BAR")
                              ? QStringLiteral("Быстрая панель")
                              : QStringLiteral("Вкладка «%1»").arg(location.tab);
    layout->addWidget(new QLabel(where, this));
    auto *form = new QFormLayout;
    m_caption = new QLineEdit(info.caption, this);
    m_hint = new QLineEdit(info.hint, this);
    m_image = new QLineEdit(info.image, this);
    m_image->setToolTip(
        QStringLiteral("Номер картинки или F и путь к файлу картинки; пусто - без картинки"));
    m_action = new QPlainTextEdit(this);
    // The editor shows one command per line only with LF breaks, so stored CRLF pairs are turned
    // into LF here; info() turns them back.
    m_action->setPlainText(
        QString(info.action).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Tab moves to the next field instead of typing a tab character into the command list.
    m_action->setTabChangesFocus(true);
    m_hotkey = new HotkeyEdit(this);
    m_hotkey->setCode(info.hotkey);
    form->addRow(QStringLiteral("Надпись:"), m_caption);
    form->addRow(QStringLiteral("Подсказка:"), m_hint);
    form->addRow(QStringLiteral("Картинка:"), m_image);
    form->addRow(QStringLiteral("Команды (по одной в строке):"), m_action);
    form->addRow(QStringLiteral("Горячая клавиша:"), m_hotkey);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 460; the height comes from the layout's size hint, so every row fits.
    resize(460, sizeHint().height());
}

ButtonInfo ButtonEditDialog::info() const {
    ButtonInfo result;
    // The id has no field; it is carried over from the constructor so the result still refers to
    // the same button.
    result.id = m_id;
    result.caption = m_caption->text();
    result.hint = m_hint->text();
    // The picture text is trimmed, so a field of blanks counts as empty, which means no picture.
    // Caption and hint keep their blanks.
    result.image = m_image->text().trimmed();
    // This is the reverse of the constructor's conversion: "a\nb" becomes "a\r\nb".
    result.action = m_action->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    result.hotkey = m_hotkey->code();
    return result;
}
