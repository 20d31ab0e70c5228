/*
 * A modal dialog for creating or changing one snippet, with a name field, a text field and two
 * buttons that put the "#sel#" marker or a caret marker into the text. Call startAdding or
 * startEditing before exec; they set m_editedLine to -1 for adding, or to the file line being
 * edited. onOk passes that line, the name and the text (converted back to CR LF breaks) to
 * snippetstore::save. A NameTaken result asks the user before saving again with replace set, while
 * Incomplete or a JorvError shows a message and keeps the dialog open. done puts m_editedLine back
 * to -1, so every close leaves the dialog in add mode.
 */
#include "snippets/snippeteditordialog.h"

#include "foundation/jorverror.h"
#include "snippets/core/snippetstore.h"
#include "snippets/core/snippettext.h"
#include "widgets/messagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The field holds "\n" line breaks; the program's texts hold CR LF.
QString toField(QString text) {
    // CR LF pairs must be replaced before lone CRs, or each pair would become two breaks. For
    // example, "a\r\nb" and "a\rb" both become "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

SnippetEditorDialog::SnippetEditorDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMRED"));
    setWindowTitle(QStringLiteral("Редактор заготовок кода"));
    setModal(true);
    setMinimumSize(444, 363);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("MNAME"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("MTEXT"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_selection = new QPushButton(QStringLiteral("Выделенное"), this);
    m_selection->setObjectName(QStringLiteral("SELBUT"));
    // No button here is default or autoDefault, so Return in the name field presses neither a
    // marker button nor OK.
    m_selection->setAutoDefault(false);
    m_selection->setToolTip(QStringLiteral("Позволяет при использовании заготовки вставить в\r\n"
                                           "определенное место выделенный в документе код.\r\n"
                                           "Можно использовать несколько раз."));
    m_caret = new QPushButton(QStringLiteral("Каретка"), this);
    m_caret->setObjectName(QStringLiteral("CARETBUT"));
    m_caret->setAutoDefault(false);
    m_caret->setToolTip(QStringLiteral("Позволяет при использовании заготовки поставить\r\n"
                                       "каретку (курсор) в пределенное место. Поставьте\r\n"
                                       "курсор в желаемое место и нажмите эту кнопку."));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Название:"), this), 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Содержимое:"), this), 1, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Спецсимволы:"), this));
    bottom->addWidget(m_selection);
    bottom->addWidget(m_caret);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    layout->addLayout(bottom, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    resize(520, 400);

    connect(m_name, &QLineEdit::textChanged, this, &SnippetEditorDialog::onNameChanged);
    connect(m_selection, &QPushButton::clicked, this, [this] {
        // The text is inserted at the field's caret and replaces any selection there. The tooltip
        // allows the marker to appear more than once.
        m_text->insertPlainText(QStringLiteral("#sel#"));
        m_text->setFocus();
    });
    connect(m_caret, &QPushButton::clicked, this, &SnippetEditorDialog::placeCaretMarker);
    connect(m_ok, &QPushButton::clicked, this, &SnippetEditorDialog::onOk);
}

void SnippetEditorDialog::startAdding(const QString &text) {
    // -1 marks add mode. isEditing reads it, and onOk hands it to the store as the edited line.
    m_editedLine = -1;
    m_name->clear();
    m_text->setPlainText(toField(text));
    m_name->setFocus();
}

bool SnippetEditorDialog::startEditing(int line) {
    snippetstore::Entry entry;
    try {
        // entryAt may throw. The message goes to the parent window because the dialog is not shown
        // yet.
        entry = snippetstore::entryAt(line);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), parentWidget());
        return false;
    }
    // A negative line in the returned entry means that line holds no snippet. The fields are left
    // untouched and the caller skips exec.
    if (entry.line < 0)
        return false;
    m_editedLine = line;
    m_name->setText(entry.name);
    m_text->setPlainText(toField(entry.text));
    m_text->setFocus();
    return true;
}

QString SnippetEditorDialog::text() const {
    // The field keeps "\n" breaks, and snippettext turns them back into the CR LF form the store
    // holds.
    return snippettext::withCrLfBreaks(m_text->toPlainText());
}

void SnippetEditorDialog::onNameChanged(const QString &name) {
    // Names starting with '&' are refused. Clearing the field fires textChanged again with an
    // empty string, which returns at once here.
    if (!name.startsWith(QLatin1Char('&')))
        return;
    m_name->clear();
    showMessage(QStringLiteral("Нельзя начинать название с этого символа"),
                QStringLiteral("[progtitle]"), this);
}

void SnippetEditorDialog::placeCaretMarker() {
    QTextCursor cursor = m_text->textCursor();
    const QString field = m_text->toPlainText();
    qsizetype caret = 0;
    // The helper returns the whole new text with the marker at the cursor position. It writes into
    // caret the position where the cursor should go afterwards.
    const QString placed = snippettext::placeCaretMarker(field, cursor.position(), &caret);
    // One edit, so that a single undo takes the marker back.
    cursor.beginEditBlock();
    // The whole field is selected and overwritten with the returned text, inside the edit block
    // described above.
    cursor.select(QTextCursor::Document);
    cursor.insertText(placed);
    cursor.endEditBlock();
    // The int cast is there because setPosition takes int while the helper reports a qsizetype.
    cursor.setPosition(int(caret));
    m_text->setTextCursor(cursor);
    m_text->setFocus();
}

void SnippetEditorDialog::onOk() {
    snippetstore::SaveRequest request;
    request.name = m_name->text();
    request.text = text();
    // -1 saves a new snippet; any other value saves over the snippet on that line of the file.
    request.editedLine = m_editedLine;
    try {
        snippetstore::SaveResult result = snippetstore::save(request);
        // The first save is tried without replace. On a name clash the user is asked, and No is
        // the default button so that Return does not overwrite.
        if (result == snippetstore::SaveResult::NameTaken) {
            QMessageBox box(QMessageBox::Question,
                            MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                            QStringLiteral("Заготовка с таким именем уже существует, заменить её?"),
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setObjectName(QStringLiteral("SNIPPETREPLACEQUESTION"));
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() != QMessageBox::Yes)
                return;
            // The second save may still report Incomplete, which the check below handles.
            request.replace = true;
            result = snippetstore::save(request);
        }
        if (result == snippetstore::SaveResult::Incomplete) {
            showMessage(QStringLiteral("Введите имя и текст заготовки"),
                        QStringLiteral("[progtitle]"), this);
            return;
        }
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
        return;
    }
    // Reached only after a save that reported neither a clash left unanswered nor missing input.
    accept();
}

void SnippetEditorDialog::done(int result) {
    // Every way of closing (OK, Esc, the window's close button) passes through done, so each later
    // use starts in add mode unless startEditing is called.
    m_editedLine = -1;
    QDialog::done(result);
}
