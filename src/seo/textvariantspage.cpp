/*
 * Builds the variants page: an upper half with mark-insertion buttons, the template editor and the
 * file buttons, and a lower half with the generation options, the result and its length. Every
 * template edit or option toggle restarts a single-shot one-second timer whose timeout shows the
 * template's first variant, so the preview follows the last change. The Generate button and
 * opening a file show a random variant instead. Each edit first passes through the brace fix,
 * which rewrites the editor in place under a guard flag. Files are read and written through
 * templatefile, and failures are reported in a message box.
 */
#include "seo/textvariantspage.h"

#include "framework/featurecontext.h"
#include "seo/core/templatefile.h"
#include "seo/templatehighlighter.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Delay of the preview timer in milliseconds; because every change restarts the timer, the first
// variant appears one second after the last keystroke or option toggle.
constexpr int kPreviewDelayMs = 1000;

// Example: "ab\ncd" has 5 characters and one line break, so the label reads 6.
QString lengthText(const QString &variant) {
    // Counted as the document would hold it, every line break two characters.
    return QStringLiteral("Символов: ") + QString::number(variant.size() + variant.count(u'\n'));
}

} // namespace

TextVariantsPage::TextVariantsPage(FeatureContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("SEOPAGE"));

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("SPLIT1"));
    // Neither half can be collapsed, so each keeps its 100-pixel minimum height.
    m_split->setChildrenCollapsible(false);

    auto *top = new QWidget(m_split);
    top->setMinimumHeight(100);
    m_insertRow = new QWidget(top);
    auto *insertLayout = new QHBoxLayout(m_insertRow);
    insertLayout->setContentsMargins(0, 0, 0, 0);
    // Moving the caret back by 1 puts it between the inserted braces, ready for the synonyms.
    addInsertButton(QStringLiteral("{ }"),
                    QStringLiteral("Вставить скобки для написания синонимов внутри них"),
                    QStringLiteral("{}"), 1);
    addInsertButton(QStringLiteral("|"), QStringLiteral("Вставить разделитель синонимов"),
                    QStringLiteral("|"));
    insertLayout->addSpacing(12);
    insertLayout->addWidget(new QLabel(QStringLiteral("Не специальные:"), m_insertRow));
    const QString braceHint = QStringLiteral(
        "Вставить скобку, которая останется скобкой в сгенерированном варианте текста");
    // Inserts the mark wrapped in "#", the form that the hint says stays a plain character in the
    // generated text.
    addInsertButton(QStringLiteral("{"), braceHint, QStringLiteral("#{#"));
    addInsertButton(QStringLiteral("}"), braceHint, QStringLiteral("#}#"));
    addInsertButton(
        QStringLiteral("|"),
        QStringLiteral(
            "Вставить черту, которая останется чертой в сгенерированном варианте текста"),
        QStringLiteral("#|#"));
    insertLayout->addStretch(1);
    m_highlight = new QCheckBox(QStringLiteral("Подсвечивать синтаксис"), m_insertRow);
    m_highlight->setObjectName(QStringLiteral("HIGHLIGHT"));
    // Checked from the start, which matches the highlighter being attached to the editor's
    // document below.
    m_highlight->setChecked(true);
    insertLayout->addWidget(m_highlight);

    m_mem = new QPlainTextEdit(top);
    m_mem->setObjectName(QStringLiteral("MEM"));
    m_mem->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_mem->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves focus to the next widget instead of typing a tab character.
    m_mem->setTabChangesFocus(true);
    m_highlighter = new TemplateHighlighter(m_mem->document());

    m_open = new QPushButton(QStringLiteral("Открыть"), top);
    m_save = new QPushButton(QStringLiteral("Сохранить"), top);
    m_help = new QPushButton(QStringLiteral("Как пользоваться"), top);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_open);
    fileRow->addWidget(m_save);
    fileRow->addStretch(1);
    fileRow->addWidget(m_help);

    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_insertRow);
    topLayout->addWidget(m_mem, 1);
    topLayout->addLayout(fileRow);

    auto *bottom = new QWidget(m_split);
    bottom->setMinimumHeight(100);
    m_gentxt = new QPushButton(QStringLiteral("Сгенерировать"), bottom);
    m_gentxt->setObjectName(QStringLiteral("GENTXT"));
    m_delsp = new QCheckBox(QStringLiteral("Убрать лишние пробелы"), bottom);
    m_delsp->setObjectName(QStringLiteral("DELSP"));
    m_delsp->setChecked(true);
    m_autoup = new QCheckBox(QStringLiteral("Автоматические большие буквы"), bottom);
    m_autoup->setObjectName(QStringLiteral("AUTOUP"));
    m_autoup->setChecked(true);
    m_captcnt = new QLabel(QStringLiteral("Символов: 0"), bottom);
    m_captcnt->setObjectName(QStringLiteral("CAPTCNT"));
    m_copy = new QPushButton(QStringLiteral("Копировать"), bottom);
    m_generated = new QPlainTextEdit(bottom);
    m_generated->setObjectName(QStringLiteral("GENERATED"));
    auto *generateRow = new QHBoxLayout;
    generateRow->addWidget(m_gentxt);
    generateRow->addWidget(m_delsp);
    generateRow->addWidget(m_autoup);
    generateRow->addStretch(1);
    auto *resultRow = new QHBoxLayout;
    resultRow->addWidget(m_captcnt);
    resultRow->addStretch(1);
    resultRow->addWidget(m_copy);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addLayout(generateRow);
    bottomLayout->addWidget(m_generated, 1);
    bottomLayout->addLayout(resultRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_split);

    // The page sits inside a dialog, where an auto-default button would take Enter presses.
    // Turning this off for every button created above keeps Enter in the editors.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    m_preview.setObjectName(QStringLiteral("PREVIEWTIMER"));
    // The timer is single-shot and restarted on each change, so edits in quick succession produce
    // only one preview.
    m_preview.setSingleShot(true);
    m_preview.setInterval(kPreviewDelayMs);
    connect(&m_preview, &QTimer::timeout, this,
            [this] { generate(TextVariantGenerator::Mode::FirstVariant); });
    connect(m_mem, &QPlainTextEdit::textChanged, this, &TextVariantsPage::onTemplateChanged);
    connect(m_delsp, &QCheckBox::toggled, this, [this] { m_preview.start(); });
    connect(m_autoup, &QCheckBox::toggled, this, [this] { m_preview.start(); });
    connect(m_highlight, &QCheckBox::toggled, this,
            [this](bool on) { m_highlighter->setDocument(on ? m_mem->document() : nullptr); });
    connect(m_gentxt, &QPushButton::clicked, this,
            [this] { generate(TextVariantGenerator::Mode::Random); });
    connect(m_copy, &QPushButton::clicked, this, &TextVariantsPage::copyResult);
    connect(m_open, &QPushButton::clicked, this, &TextVariantsPage::chooseAndOpen);
    connect(m_save, &QPushButton::clicked, this, &TextVariantsPage::chooseAndSave);
    connect(m_help, &QPushButton::clicked, this,
            [this] { m_context.runCommand(QStringLiteral("windows_help")); });
    // Schedules the first preview while the editor is still empty.
    m_preview.start();
}

QPushButton *TextVariantsPage::addInsertButton(const QString &caption, const QString &hint,
                                               const QString &text, int caretBack) {
    auto *button = new QPushButton(caption, m_insertRow);
    button->setToolTip(hint);
    // At least 28 pixels wide, otherwise the caption width plus 16, so buttons with one-character
    // captions come out equal.
    button->setFixedWidth(qMax(28, button->fontMetrics().horizontalAdvance(caption) + 16));
    // Clicking a mark button leaves focus in the template editor.
    button->setFocusPolicy(Qt::NoFocus);
    m_insertRow->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, text, caretBack] { insertMarks(text, caretBack); });
    return button;
}

void TextVariantsPage::showEvent(QShowEvent *event) {
    // The help window may not be part of the program.
    m_help->setEnabled(m_context.commandAvailable(QStringLiteral("windows_help")));
    QWidget::showEvent(event);
}

QString TextVariantsPage::templateText() const {
    return m_mem->toPlainText();
}

void TextVariantsPage::setTemplateText(const QString &text) {
    m_mem->setPlainText(text);
}

// Any character above the space code counts. Text made only of spaces, tabs and line breaks gives
// false, and so does an empty editor.
bool TextVariantsPage::hasTemplate() const {
    for (const QChar c : m_mem->toPlainText())
        if (c.unicode() > u' ')
            return true;
    return false;
}

// The options are passed with capitals first, then blank collapsing. The length label is computed
// from the returned variant.
QString TextVariantsPage::generate(TextVariantGenerator::Mode mode) {
    const QString variant =
        m_generator.generate(templateText(), mode, {m_autoup->isChecked(), m_delsp->isChecked()});
    m_generated->setPlainText(variant);
    m_captcnt->setText(lengthText(variant));
    return variant;
}

void TextVariantsPage::onTemplateChanged() {
    // This flag is set while the method rewrites the editor itself. The rewrite emits textChanged
    // again, and the nested call returns here.
    if (m_fixingBraces)
        return;
    const QString text = m_mem->toPlainText();
    const QString fixed = TextVariantGenerator::fixRussianBraces(text);
    // The editor is touched only when the fix changed something, so ordinary typing adds no extra
    // undo step and does not reset the caret.
    if (fixed != text) {
        // The fix keeps the length, so the caret and the selection stay where they were.
        m_fixingBraces = true;
        // The selection and both scroll offsets are saved before the replacements and put back
        // afterwards, so the view looks unchanged.
        const QTextCursor caret = m_mem->textCursor();
        const int anchor = caret.anchor();
        const int position = caret.position();
        const int vertical = m_mem->verticalScrollBar()->value();
        const int horizontal = m_mem->horizontalScrollBar()->value();
        // A separate cursor inside one edit block turns all the replacements into a single undo
        // step.
        QTextCursor edit(m_mem->document());
        edit.beginEditBlock();
        // Positions come from the text as read before the edits. They stay valid because each
        // two-character pair is replaced by two characters. Example: in "aХЪb" the pair is found
        // at 1, characters 1 and 2 become "{}", and the text reads "a{}b"; the search then resumes
        // at 3.
        for (qsizetype at = text.indexOf(QStringLiteral("ХЪ")); at >= 0;
             at = text.indexOf(QStringLiteral("ХЪ"), at + 2)) {
            edit.setPosition(int(at));
            edit.setPosition(int(at) + 2, QTextCursor::KeepAnchor);
            edit.insertText(QStringLiteral("{}"));
        }
        edit.endEditBlock();
        QTextCursor restored = m_mem->textCursor();
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        m_mem->setTextCursor(restored);
        m_mem->verticalScrollBar()->setValue(vertical);
        m_mem->horizontalScrollBar()->setValue(horizontal);
        m_fixingBraces = false;
    }
    // For an empty template the label is reset to zero at once instead of waiting for the preview.
    if (text.isEmpty())
        m_captcnt->setText(lengthText(QString()));
    // The timer is restarted after the fix too, since the nested call during the fix returned
    // early.
    m_preview.start();
}

void TextVariantsPage::insertMarks(const QString &text, int caretBack) {
    QTextCursor cursor = m_mem->textCursor();
    cursor.insertText(text);
    // Moves back caretBack characters from the end of the inserted text. Example: with the caret
    // at 10, inserting "{}" ends at 12, and one step back gives 11.
    cursor.setPosition(cursor.position() - caretBack);
    m_mem->setTextCursor(cursor);
    m_mem->setFocus();
}

bool TextVariantsPage::openTemplate(const QString &path) {
    const templatefile::ReadResult read = templatefile::read(path);
    // If the file cannot be read, the editor keeps its current template.
    if (!read.ok) {
        showMessage(read.error, QStringLiteral("[progtitle]"), this);
        return false;
    }
    m_mem->setPlainText(read.text);
    generate(TextVariantGenerator::Mode::Random);
    return true;
}

bool TextVariantsPage::saveTemplate(const QString &path) {
    const QString error = templatefile::write(path, templateText());
    // templatefile::write reports failure as a non-empty message, which is shown as it is.
    if (!error.isEmpty()) {
        showMessage(error, QStringLiteral("[progtitle]"), this);
        return false;
    }
    return true;
}

void TextVariantsPage::chooseAndOpen() {
    const QString path = chooseFileToOpen(this, QStringLiteral("Открыть"), QString(),
                                          QStringLiteral("TXT (*.txt *.TXT)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        openTemplate(path);
}

void TextVariantsPage::chooseAndSave() {
    QString path = chooseFileToSave(this, QStringLiteral("Сохранить"), QString(),
                                    QStringLiteral("TXT (*.txt *.TXT)"));
    if (path.isEmpty())
        return;
    // A name without an extension gets ".txt": "notes" becomes "notes.txt", while "notes.md" is
    // kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    saveTemplate(path);
}

void TextVariantsPage::copyResult() {
    // The whole result is copied, whatever part of it is selected.
    QGuiApplication::clipboard()->setText(m_generated->toPlainText());
    QTextCursor cursor = m_generated->textCursor();
    // Clearing the selection after copying leaves the caret where it was.
    cursor.clearSelection();
    m_generated->setTextCursor(cursor);
}
