/*
 * Builds the modal dialog that frames each line of the editor's selection with code placed before
 * and after the line, and runs that wrap. On OK, the fields are read into linewrap::Options,
 * linewrap::wrap rewrites the selected text, and the result replaces the selection through the
 * context. Two groups of three tests, each with an all/any choice, decide which lines are framed
 * and which are skipped. A counter start value feeds the [n] variable. runLineWrap is the
 * command's entry point and uses the dialog registered in the window registry.
 */
#include "files/linewrapdialog.h"

#include "editor/codeeditor.h"
#include "files/core/linewrap.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *codeField(QWidget *parent, const char *name) {
    auto *field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Tab moves on; Return makes a new line of the text.
    field->setTabChangesFocus(true);
    // A fixed 60-pixel height keeps both code fields the same small size.
    field->setFixedHeight(60);
    return field;
}

QLineEdit *testField(QWidget *parent, const char *name) {
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// One group of three tests with its "all" and "any" choice.
QGroupBox *testGroup(QWidget *parent, const QString &title, QLineEdit *&begin, QLineEdit *&contains,
                     QLineEdit *&end, QRadioButton *&all, const char *names[5]) {
    // names gives the object names in order: begin, contains, end, the all button and the any
    // button. The first four widgets are returned through the reference parameters. All is checked
    // by default, and the two radios are exclusive because they share the group as parent.
    auto *group = new QGroupBox(title, parent);
    auto *form = new QFormLayout(group);
    begin = testField(group, names[0]);
    contains = testField(group, names[1]);
    end = testField(group, names[2]);
    form->addRow(QStringLiteral("Начинаются с:"), begin);
    form->addRow(QStringLiteral("Содержат фрагмент:"), contains);
    form->addRow(QStringLiteral("Заканчиваются на:"), end);
    all = new QRadioButton(QStringLiteral("Только при всех условиях"), group);
    all->setObjectName(QString::fromLatin1(names[3]));
    all->setChecked(true);
    auto *any = new QRadioButton(QStringLiteral("Хотя бы при одном из условий"), group);
    any->setObjectName(QString::fromLatin1(names[4]));
    form->addRow(all);
    form->addRow(any);
    return group;
}

} // namespace

LineWrapDialog::LineWrapDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TFOBRAM"));
    setWindowTitle(QStringLiteral("Обрамление блока строк кодом"));
    setModal(true);
    resize(492, 586);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("До каждой строки:"), this));
    m_before = codeField(this, "LCODE");
    layout->addWidget(m_before);
    layout->addWidget(new QLabel(QStringLiteral("После каждой строки:"), this));
    m_after = codeField(this, "RCODE");
    layout->addWidget(m_after);
    m_skipBlank = new QCheckBox(
        QStringLiteral("Пропускать пустые строки (пробелы и отступы = пустая)"), this);
    m_skipBlank->setObjectName(QStringLiteral("NOEMPTY"));
    m_skipBlank->setChecked(true);
    m_skipComments = new QCheckBox(QStringLiteral("Пропускать строки комментариев"), this);
    m_skipComments->setObjectName(QStringLiteral("NOCOMMENT"));
    m_skipComments->setChecked(true);
    layout->addWidget(m_skipBlank);
    layout->addWidget(m_skipComments);

    // The apply group and the skip group get different object names, so each widget can be found
    // by its own name.
    const char *applyNames[5] = {"ONBEGIN", "ONEXISTS", "ONEND", "ONAND", "ONOR"};
    layout->addWidget(testGroup(this, QStringLiteral(" Применять только к строкам, которые: "),
                                m_onBegin, m_onContains, m_onEnd, m_onAll, applyNames));
    const char *skipNames[5] = {"NOBEGIN", "NOEXISTS", "NOEND", "NOAND", "NOOR"};
    layout->addWidget(testGroup(this, QStringLiteral(" Пропускать строки, которые: "), m_noBegin,
                                m_noContains, m_noEnd, m_noAll, skipNames));

    auto *counter = new QGroupBox(QStringLiteral(" Использование числа отсчета "), this);
    auto *counterLayout = new QFormLayout(counter);
    // Integer counter limited to the range -99999999 to 999999999; an empty field stands for 1.
    m_start = new NumberEdit(counter);
    m_start->setObjectName(QStringLiteral("NUM"));
    m_start->setIntegerOnly(true);
    m_start->setMinimumValue(-99999999);
    m_start->setMaximumValue(999999999);
    m_start->setEmptyValue(1);
    m_start->setText(QStringLiteral("1"));
    counterLayout->addRow(QStringLiteral("Начальное значение переменной отсчета:"), m_start);
    counterLayout->addRow(
        new QLabel(QStringLiteral("Писать переменную числа нужно так: [n]"), counter));
    layout->addWidget(counter);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &LineWrapDialog::apply);
}

// With no editor or an empty selection, the dialog just closes. Otherwise it is accepted before
// the replacement, so it is closed by the time the text changes.
void LineWrapDialog::apply() {
    CodeEditor *editor = m_context.editor();
    if (!editor || editor->selLength() == 0) {
        accept();
        return;
    }
    linewrap::Options options;
    options.before = m_before->toPlainText();
    options.after = m_after->toPlainText();
    options.skipBlank = m_skipBlank->isChecked();
    options.skipComments = m_skipComments->isChecked();
    options.apply = {m_onBegin->text(), m_onContains->text(), m_onEnd->text(),
                     m_onAll->isChecked()};
    options.skip = {m_noBegin->text(), m_noContains->text(), m_noEnd->text(), m_noAll->isChecked()};
    // An empty start field gives defaultValue(); otherwise the typed integer is used.
    options.start = m_start->text().isEmpty() ? m_start->defaultValue() : m_start->intValue();
    const linewrap::Result result = linewrap::wrap(editor->selectedText(), options);
    accept();
    m_context.replaceSelection(result.text);
}

// Nothing opens without an editor. The dialog is centred on the main window each time and run
// modally.
void runLineWrap(FeatureContext &context) {
    if (!context.editor())
        return;
    if (auto *dialog = context.windows()->window<LineWrapDialog>(QStringLiteral("TFOBRAM"))) {
        dialog->move(context.dialogParent()->geometry().center() - dialog->rect().center());
        dialog->exec();
    }
}
