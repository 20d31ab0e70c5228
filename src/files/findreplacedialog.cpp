/*
 * Implements the find-and-replace window. It has two editable history combos for the search and
 * replacement texts, option checkboxes, a scope choice (whole document, selection or a file list)
 * and a hidden multi-line editor panel layered over the dialog. Field text carries markers for
 * line breaks and tabs: searches in the editor convert it with textsearch::fromMarkers before
 * matching, and the memo converts it both ways. find and findNext select a match in the current
 * editor, while replace records both fields in the histories and then dispatches on the scope
 * radio buttons. The histories live in program settings and are reloaded into the combos on every
 * show.
 */
#include "files/findreplacedialog.h"

#include "editor/codeeditor.h"
#include "files/core/filereplace.h"
#include "files/core/textsearch.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "framework/featurecontext.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFindHistory = QStringLiteral("FINDWORDS");
const QString kReplaceHistory = QStringLiteral("REPLACEWORDS");

// With NoInsert, pressing Return adds nothing to the list. Entries come only from loadHistories
// and recordHistory.
QComboBox *historyField(QWidget *parent, const char *name) {
    auto *field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxVisibleItems(30);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

// The "..." button beside a field; the constructor connects it to openMemo for that field.
QToolButton *memoButton(QWidget *parent, const char *name) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Многострочный текст"));
    return button;
}

} // namespace

// The text is selected whole and replaced inside beginUpdate/endUpdate. The old caret is clamped
// to the new length: a caret at 500 in a text now 300 long goes to 300. The first visible line is
// then restored.
void FindReplaceDialog::replaceWholeText(CodeEditor *editor, const QString &text) {
    const int top = editor->topLine();
    const qsizetype caret = editor->caret();
    editor->beginUpdate();
    editor->setSelection(0, editor->textLength());
    editor->replaceSelection(text);
    editor->setCaret(qMin(caret, editor->textLength()));
    editor->setTopLine(top);
    editor->endUpdate();
}

// Grid layout: the fields with their memo buttons in rows 0–1, the special-characters button in
// row 2, options and scope in row 3 (the row that stretches), and the action buttons in row 4.
FindReplaceDialog::FindReplaceDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TFINDREPLACE"));
    setWindowTitle(QStringLiteral("Найти или заменить"));
    setMinimumSize(488, 332);
    setModal(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Что"), this), 0, 0);
    m_what = historyField(this, "_WHAT");
    grid->addWidget(m_what, 0, 1);
    QToolButton *whatMemo = memoButton(this, "WHATTXT");
    grid->addWidget(whatMemo, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Чем"), this), 1, 0);
    m_with = historyField(this, "_WITH");
    grid->addWidget(m_with, 1, 1);
    QToolButton *withMemo = memoButton(this, "WITHTXT");
    grid->addWidget(withMemo, 1, 2);

    auto *special = new QPushButton(QStringLiteral("Спецсимволы"), this);
    special->setObjectName(QStringLiteral("SPECSIMB"));
    // The field that had the focus keeps it, so the marker goes where the user was typing.
    special->setFocusPolicy(Qt::NoFocus);
    auto *specialMenu = new QMenu(special);
    // Each item inserts its marker into whichever field had the focus; see insertMarker.
    specialMenu->addAction(QStringLiteral("Переход на новую строку"), this,
                           [this] { insertMarker(textsearch::kLineBreakMarker.toString()); });
    specialMenu->addAction(QStringLiteral("Таб отступ"), this,
                           [this] { insertMarker(textsearch::kTabMarker.toString()); });
    special->setMenu(specialMenu);
    grid->addWidget(special, 2, 1, Qt::AlignLeft);

    m_exactCase = new QCheckBox(QStringLiteral("Учитывать регистр"), this);
    m_exactCase->setObjectName(QStringLiteral("_REG"));
    m_fromCaret = new QCheckBox(QStringLiteral("Начинать с каретки"), this);
    m_fromCaret->setObjectName(QStringLiteral("FROMCARETPOS"));
    m_keepOpen = new QCheckBox(QStringLiteral("Не скрывать окно"), this);
    m_keepOpen->setObjectName(QStringLiteral("NOCLOSE"));
    auto *options = new QVBoxLayout;
    options->addWidget(m_exactCase);
    options->addWidget(m_fromCaret);
    options->addWidget(m_keepOpen);
    options->addStretch(1);

    auto *scope = new QGroupBox(QStringLiteral("Заменить"), this);
    auto *scopeLayout = new QVBoxLayout(scope);
    m_allDocument = new QRadioButton(QStringLiteral("Во всем документе"), scope);
    m_allDocument->setObjectName(QStringLiteral("_ALLDOC"));
    // The whole document is the default scope. The three radio buttons share the group box as
    // parent, so exactly one of them is checked.
    m_allDocument->setChecked(true);
    m_selection = new QRadioButton(QStringLiteral("В выделенном фрагменте"), scope);
    m_selection->setObjectName(QStringLiteral("_SELTEXT"));
    m_documents = new QRadioButton(QStringLiteral("В документах:"), scope);
    m_documents->setObjectName(QStringLiteral("_DOCS"));
    scopeLayout->addWidget(m_allDocument);
    scopeLayout->addWidget(m_selection);
    scopeLayout->addWidget(m_documents);
    // This list is used only when the В документах scope is checked. addDocuments checks that
    // scope itself whenever paths are added.
    m_docList = new QListWidget(scope);
    m_docList->setObjectName(QStringLiteral("DOCLIST"));
    scopeLayout->addWidget(m_docList, 1);
    auto *listButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Добавить документы"), scope);
    add->setObjectName(QStringLiteral("ADDOCS"));
    auto *remove = new QPushButton(QStringLiteral("Удалить"), scope);
    remove->setObjectName(QStringLiteral("DELDOC"));
    auto *clear = new QPushButton(QStringLiteral("Очистить"), scope);
    clear->setObjectName(QStringLiteral("DOCSCLEAR"));
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    listButtons->addWidget(clear);
    scopeLayout->addLayout(listButtons);

    auto *middle = new QHBoxLayout;
    middle->addLayout(options);
    middle->addWidget(scope, 1);
    grid->addLayout(middle, 3, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *findButton = new QPushButton(QStringLiteral("Найти"), this);
    findButton->setObjectName(QStringLiteral("FINDBUT"));
    // Default button, so Return in the dialog presses Найти.
    findButton->setDefault(true);
    auto *replaceButton = new QPushButton(QStringLiteral("Заменить"), this);
    replaceButton->setObjectName(QStringLiteral("_REPLACE"));
    buttons->addWidget(findButton);
    buttons->addWidget(replaceButton);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    // The multi-line editor covers the whole window while it is open.
    m_memoPanel = new QWidget(this);
    m_memoPanel->setObjectName(QStringLiteral("TXTPAN"));
    // The filled background hides the controls underneath; resizeEvent keeps the panel's geometry
    // equal to the dialog's rect.
    m_memoPanel->setAutoFillBackground(true);
    auto *memoLayout = new QVBoxLayout(m_memoPanel);
    m_memo = new QPlainTextEdit(m_memoPanel);
    m_memo->setObjectName(QStringLiteral("TXTMEM"));
    // Tab types a tab character into the memo instead of moving focus. The event filter installed
    // next handles Escape and Ctrl+Return.
    m_memo->setTabChangesFocus(false);
    m_memo->installEventFilter(this);
    memoLayout->addWidget(m_memo, 1);
    auto *memoButtons = new QHBoxLayout;
    memoButtons->addStretch(1);
    auto *memoOk = new QPushButton(QStringLiteral("OK"), m_memoPanel);
    auto *memoCancel = new QPushButton(QStringLiteral("Отмена"), m_memoPanel);
    memoButtons->addWidget(memoOk);
    memoButtons->addWidget(memoCancel);
    memoLayout->addLayout(memoButtons);
    m_memoPanel->hide();

    connect(whatMemo, &QToolButton::clicked, this, [this] { openMemo(m_what); });
    connect(withMemo, &QToolButton::clicked, this, [this] { openMemo(m_with); });
    connect(memoOk, &QPushButton::clicked, this, &FindReplaceDialog::commitMemo);
    connect(memoCancel, &QPushButton::clicked, this, &FindReplaceDialog::cancelMemo);
    connect(findButton, &QPushButton::clicked, this, &FindReplaceDialog::find);
    connect(replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    // The file dialog opens in the current document's folder; the chosen paths go through
    // addDocuments, which canonicalises them and drops duplicates.
    connect(add, &QPushButton::clicked, this, [this] {
        const QStringList paths = chooseFilesToOpen(
            this, QStringLiteral("Добавить документы"), QFileInfo(m_context.documentPath()).path(),
            QStringLiteral("Веб документы (*.htm* *.s*tm* *.css *.js *.xml *.php *.htaccess);;"
                           "Все файлы (*)"));
        addDocuments(paths);
    });
    // Deleting the current item removes it from the list; with no current item this deletes null,
    // which does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete m_docList->currentItem(); });
    connect(clear, &QPushButton::clicked, m_docList, &QListWidget::clear);
}

// A non-empty editor selection becomes the search text in marker form, so a selected block of
// several lines shows its line breaks as markers. The dialog is centred on its parent only for
// shows the program triggers, not spontaneous ones from the window system. The search text gets
// focus and is fully selected, so typing replaces it.
void FindReplaceDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (CodeEditor *editor = m_context.editor(); editor && editor->selLength() > 0)
        m_what->setEditText(textsearch::toMarkers(editor->selectedText()));
    loadHistories();
    if (QWidget *parent = parentWidget(); parent && !event->spontaneous())
        move(parent->geometry().center() - rect().center());
    m_what->setFocus();
    m_what->lineEdit()->selectAll();
}

void FindReplaceDialog::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Keeps the memo overlay covering the whole dialog as it resizes.
    m_memoPanel->setGeometry(rect());
}

// Escape cancels and Ctrl+Return or Ctrl+Enter commits; plain Return still reaches the memo as a
// new line. Returning true stops the key there, so Escape does not also close the dialog.
bool FindReplaceDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            cancelMemo();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            commitMemo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clearing a combo also clears its edit text, so each field's current text is saved and put back.
// The stored value is split into entries by textsearch::historyEntries.
void FindReplaceDialog::loadHistories() {
    ProgramSettings *settings = m_context.settings();
    if (!settings)
        return;
    const auto fill = [](QComboBox *field, const QString &value) {
        const QString current = field->currentText();
        field->clear();
        field->addItems(textsearch::historyEntries(value));
        field->setEditText(current);
    };
    fill(m_what, settings->text(kFindHistory));
    fill(m_with, settings->text(kReplaceHistory));
}

// addHistoryEntry edits the stored value in place and returns false when it made no change; in
// that case neither the settings nor the combo are touched. If saving fails, the error is logged
// and the entry still joins the combo for this session.
void FindReplaceDialog::recordHistory(const QString &key, const QString &entry) {
    ProgramSettings *settings = m_context.settings();
    if (!settings)
        return;
    QString value = settings->text(key);
    if (!textsearch::addHistoryEntry(value, entry))
        return;
    try {
        settings->setText(key, value);
    } catch (const JorvError &e) {
        m_context.log(e.message());
    }
    // Any key other than the find-history key selects the replacement field.
    QComboBox *field = key == kFindHistory ? m_what : m_with;
    const QString current = field->currentText();
    // addItem on an empty list makes the new entry current and changes the edit text, which is why
    // the current text is saved before it and restored after it.
    field->addItem(entry);
    field->setEditText(current);
}

bool FindReplaceDialog::exactCase() const {
    return m_exactCase->isChecked();
}

// When Не скрывать окно is checked the dialog stays open. Otherwise it hides and focus goes back
// to the editor holding the new selection.
void FindReplaceDialog::closeUnlessKept() {
    if (m_keepOpen->isChecked())
        return;
    hide();
    if (CodeEditor *editor = m_context.editor())
        editor->setFocus();
}

// The message is parented to the dialog while it is visible and to the main window otherwise,
// since findNext can run with the dialog hidden.
void FindReplaceDialog::notFound() {
    QMessageBox::information(isVisible() ? static_cast<QWidget *>(this) : m_context.dialogParent(),
                             MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                             QStringLiteral("Ничего не найдено"));
}

// The search text is recorded in the history before searching, even when nothing is then found.
// The start position comes from textsearch::findStart, using the from-caret option and the current
// selection.
void FindReplaceDialog::find() {
    const QString what = m_what->currentText();
    CodeEditor *editor = m_context.editor();
    if (what.isEmpty() || !editor)
        return;
    recordHistory(kFindHistory, what);
    const QString pattern = textsearch::fromMarkers(what);
    const QString text = editor->text();
    const qsizetype from = textsearch::findStart(m_fromCaret->isChecked(), editor->selStart(),
                                                 editor->selLength(), text.size());
    const qsizetype at = textsearch::find(text, pattern, from, exactCase());
    if (at < 0) {
        notFound();
        return;
    }
    // The selection length is that of the converted pattern, not of the field text with its
    // markers.
    editor->setSelection(at, pattern.size());
    closeUnlessKept();
}

// Unlike find, it records no history and never hides the dialog. An empty search text brings the
// window up so one can be typed.
void FindReplaceDialog::findNext() {
    const QString what = m_what->currentText();
    CodeEditor *editor = m_context.editor();
    if (what.isEmpty()) {
        show();
        raise();
        activateWindow();
        return;
    }
    if (!editor)
        return;
    const QString pattern = textsearch::fromMarkers(what);
    const QString text = editor->text();
    const qsizetype at = textsearch::find(
        text, pattern, textsearch::findNextStart(editor->selStart(), text.size()), exactCase());
    if (at < 0) {
        notFound();
        return;
    }
    editor->setSelection(at, pattern.size());
}

// Both histories are recorded before the chosen scope runs, whether or not anything is then
// replaced.
void FindReplaceDialog::replace() {
    const QString what = m_what->currentText();
    if (what.isEmpty())
        return;
    recordHistory(kFindHistory, what);
    recordHistory(kReplaceHistory, m_with->currentText());
    if (m_documents->isChecked())
        replaceInFiles();
    else if (m_selection->isChecked())
        replaceInSelection();
    else
        replaceInDocument();
    closeUnlessKept();
}

// textsearch::replaceAll rebuilds the whole document text, and replaceWholeText swaps it in. With
// zero matches the editor is left untouched.
void FindReplaceDialog::replaceInDocument() {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    textsearch::Replaced replaced =
        textsearch::replaceAll(editor->text(), textsearch::fromMarkers(m_what->currentText()),
                               textsearch::fromMarkers(m_with->currentText()), exactCase());
    if (replaced.count == 0) {
        notFound();
        return;
    }
    replaceWholeText(editor, replaced.text);
}

// Without a selection nothing happens, not even the not-found message. Only the selected text is
// rewritten, and replaceSelection puts it back.
void FindReplaceDialog::replaceInSelection() {
    CodeEditor *editor = m_context.editor();
    if (!editor || editor->selLength() == 0)
        return;
    const textsearch::Replaced replaced = textsearch::replaceAll(
        editor->selectedText(), textsearch::fromMarkers(m_what->currentText()),
        textsearch::fromMarkers(m_with->currentText()), exactCase());
    if (replaced.count == 0) {
        notFound();
        return;
    }
    editor->replaceSelection(replaced.text);
}

// Rewrites each listed file on disk through filereplace::replaceInFile, passing the field texts as
// typed, without fromMarkers. Progress before each file is i*100/total: the third of four files (i
// = 2) shows 50. Events are processed without user input, so the wait window repaints but clicks
// are not taken.
void FindReplaceDialog::replaceInFiles() {
    const int total = m_docList->count();
    if (total == 0)
        return;
    const QString search = m_what->currentText();
    const QString replacement = m_with->currentText();
    WaitWindow *wait = m_context.waitWindow();
    if (wait) {
        wait->showWait(QStringLiteral("Замена в документах"));
        wait->showProgress();
    }
    // However the run ends, the wait window goes.
    auto closeWait = qScopeGuard([wait] {
        if (wait)
            wait->closeWait();
    });
    QStringList problems;
    int written = 0;
    for (int i = 0; i < total; ++i) {
        const QString path = m_docList->item(i)->text();
        if (wait) {
            wait->setPosition(i * 100 / total);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        CodeEditor *open = m_context.openDocumentEditor(path);
        // A later save of the tab would put the old text back over the file.
        if (open && m_context.openDocumentChanged(path)) {
            problems << QStringLiteral("%1 — открыт и изменен, не сохранен; пропущен").arg(path);
            continue;
        }
        const filereplace::Outcome outcome =
            filereplace::replaceInFile(path, search, replacement, exactCase());
        // A failure is reported with its reason, and the loop moves on to the next file.
        if (outcome.status == filereplace::Outcome::Failed) {
            problems << QStringLiteral("%1 — %2").arg(path, outcome.reason);
            continue;
        }
        // Outcomes that are neither Failed nor Written count neither as problems nor as changed
        // files.
        if (outcome.status != filereplace::Outcome::Written)
            continue;
        ++written;
        if (open) {
            // An open tab with no unsaved changes receives the file's new text, with line breaks
            // normalised the editor's way, so that it matches the file.
            replaceWholeText(open, CodeEditor::normalizeLineBreaks(outcome.text));
            // The tab now holds what the file holds: unchanged, though the undo history
            // keeps the replacement.
            open->setModified(false);
        }
    }
    if (wait)
        wait->setPosition(100);
    QString report = QStringLiteral("Замена завершена");
    report += QStringLiteral("\r\nИзменено файлов: %1 из %2").arg(written).arg(total);
    if (!problems.isEmpty())
        report += QStringLiteral("\r\nНе изменены:\r\n") + problems.join(QStringLiteral("\r\n"));
    // The guard is dismissed and the wait window closed by hand, so it is gone before the report
    // box appears.
    closeWait.dismiss();
    if (wait)
        wait->closeWait();
    showMessage(report, QStringLiteral("[progtitle]"), this);
}

// Paths that are already listed are skipped, as are paths whose canonicalFilePath is empty (for
// instance a file that does not exist). The scope switches to the file list whenever any paths
// were passed, even if all of them were skipped.
void FindReplaceDialog::addDocuments(const QStringList &paths) {
    QStringList listed;
    for (int i = 0; i < m_docList->count(); ++i)
        listed << m_docList->item(i)->text();
    for (const QString &path : paths) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || listed.contains(canonical))
            continue;
        listed << canonical;
        m_docList->addItem(canonical);
    }
    if (!paths.isEmpty())
        m_documents->setChecked(true);
}

// Remembers which field the memo edits. The field's text is shown with markers turned into real
// line breaks, because "\n" is passed to fromMarkers.
void FindReplaceDialog::openMemo(QComboBox *field) {
    m_memoField = field;
    m_memo->setPlainText(textsearch::fromMarkers(field->currentText(), u"\n"));
    m_memoPanel->setGeometry(rect());
    m_memoPanel->show();
    m_memoPanel->raise();
    m_memo->setFocus();
}

// The memo text goes back into the field in marker form; cancelMemo then hides the panel and
// returns focus to the field.
void FindReplaceDialog::commitMemo() {
    if (m_memoField)
        m_memoField->setEditText(textsearch::toMarkers(m_memo->toPlainText()));
    cancelMemo();
}

void FindReplaceDialog::cancelMemo() {
    m_memoPanel->hide();
    if (m_memoField)
        m_memoField->setFocus();
}

// The replacement field is chosen when it or its line edit has the focus; in any other case the
// marker goes into the search field. This works because the special-characters button never takes
// the focus.
void FindReplaceDialog::insertMarker(const QString &marker) {
    QWidget *focused = focusWidget();
    QComboBox *field = focused == m_with || focused == m_with->lineEdit() ? m_with : m_what;
    field->lineEdit()->insert(marker);
    field->setFocus();
}
