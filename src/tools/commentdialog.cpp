/*
 * Builds the comment window and runs the tools_comment command through it. showEvent loads the
 * one-shot preset into the field and places the information button. Each edit is passed to
 * insertiontexts::acceptTyping together with the text from before the edit, and the field is
 * rewritten when the result differs from what was typed. onOk converts the field to CR LF line
 * breaks and passes it, with the chosen kind and the one-line choice, to
 * insertiontexts::makeComment, accepting only when a comment comes back. runCommentTool gets the
 * window from the registry and puts the comment in place of the editor's selection.
 */
#include "tools/commentdialog.h"

#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/core/insertiontexts.h"
#include "widgets/messagebox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The field holds "\n" line breaks; the program's texts hold CR LF.
QString toField(QString text) {
    // CR LF is replaced first and lone CR after it, so "a\r\nb\rc" becomes "a\nb\nc" and the pair
    // does not turn into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CommentDialog::CommentDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TCOMMENTFORM"));
    setWindowTitle(QStringLiteral("Комментарий"));
    setModal(true);

    m_txt = new QPlainTextEdit(this);
    m_txt->setObjectName(QStringLiteral("TXT"));
    m_txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of putting a tab character into the comment.
    m_txt->setTabChangesFocus(true);
    m_toHtml = new QRadioButton(QStringLiteral("HTML"), this);
    m_toHtml->setObjectName(QStringLiteral("TOHTML"));
    m_toHtml->setChecked(true);
    m_toCss = new QRadioButton(QStringLiteral("CSS, JavaScript, PHP"), this);
    m_toCss->setObjectName(QStringLiteral("TOCSS"));
    // The caption's leading blanks leave room for the information button drawn over them.
    m_sl = new QCheckBox(QStringLiteral("        Однострочный комментарий"), this);
    m_sl->setObjectName(QStringLiteral("SL"));
    m_sl->setChecked(true);
    // The button's parent is the check box, so the move() in showEvent works in the check box's
    // coordinates.
    m_info = new QToolButton(m_sl);
    m_info->setObjectName(QStringLiteral("SpeedButton1"));
    m_info->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_info->setAutoRaise(true);
    m_info->setFixedSize(18, 18);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBUT"));
    // Not auto-default, so OK does not become the default button when it takes focus.
    m_ok->setAutoDefault(false);

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_toHtml);
    kinds->addWidget(m_toCss);
    kinds->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_sl, 1);
    bottom->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txt, 1);
    layout->addLayout(kinds);
    layout->addLayout(bottom);
    resize(380, 240);

    connect(m_txt, &QPlainTextEdit::textChanged, this, &CommentDialog::onTextChanged);
    connect(m_ok, &QPushButton::clicked, this, &CommentDialog::onOk);
    connect(m_info, &QToolButton::clicked, this,
            [this] { showMessage(infoText(), QStringLiteral("[progtitle]"), this); });
}

QString CommentDialog::infoText() {
    return QStringLiteral("Позволяет записать многострочный комментарий в одну строку,\r\n"
                          "при открытии комментария (Ctrl + клик) многострочность "
                          "восстанавливается.");
}

QString CommentDialog::text() const {
    QString t = m_txt->toPlainText();
    // The edit holds "\n" breaks and the program's texts hold CR LF, so a field "a\nb" is returned
    // as "a\r\nb".
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void CommentDialog::setFieldText(const QString &text, int cursor) {
    // The flag makes onTextChanged ignore this change, which the code makes itself, so it is not
    // taken as typing.
    m_settingText = true;
    m_txt->setPlainText(text);
    QTextCursor c = m_txt->textCursor();
    // The cursor is clamped to 0..text length, so a position past the end puts the cursor at the
    // end.
    c.setPosition(qBound(0, cursor, int(text.size())));
    m_txt->setTextCursor(c);
    m_settingText = false;
    // The text set here becomes the baseline that the next typing step is compared with.
    m_before = text;
}

void CommentDialog::showEvent(QShowEvent *event) {
    // The preset is used once, whole.
    const QString preset = toField(m_preset);
    // Clearing the preset means the next showing starts empty unless setPreset is called again.
    // Resetting m_comment drops any comment from an earlier showing.
    m_preset.clear();
    m_comment.reset();
    setFieldText(preset, int(preset.size()));
    m_txt->setFocus();
    // The information button sits in the blanks at the start of the check box caption.
    const int indicator = m_sl->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_sl);
    // x is the indicator width plus 4 pixels, which lands in the caption's leading blanks. y
    // centres the button vertically, and qMax keeps it at 0 when the check box is lower than the
    // 18-pixel button: a 14-pixel box gives (14-18)/2 = -2, which becomes 0.
    m_info->move(indicator + 4, qMax(0, (m_sl->height() - m_info->height()) / 2));
    QDialog::showEvent(event);
}

void CommentDialog::onTextChanged() {
    if (m_settingText)
        return;
    const QString typed = m_txt->toPlainText();
    int cursor = m_txt->textCursor().position();
    const QString accepted = insertiontexts::acceptTyping(m_before, typed, cursor);
    // The field is rewritten, with the cursor position from the acceptTyping call, only when that
    // call changed the text. Otherwise the typed text becomes the new baseline and the cursor is
    // left alone.
    if (accepted != typed)
        setFieldText(accepted, cursor);
    else
        m_before = typed;
}

std::optional<QString> CommentDialog::ask() {
    m_comment.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_comment;
}

void CommentDialog::onOk() {
    // The HTML button selects the HTML kind; the other button maps to the code kind, which covers
    // CSS, JavaScript and PHP.
    const auto kind = m_toHtml->isChecked() ? insertiontexts::CommentKind::Html
                                            : insertiontexts::CommentKind::Code;
    const auto comment = insertiontexts::makeComment(text(), kind, m_sl->isChecked());
    // When makeComment gives no comment, the user is asked to enter text, and the window stays
    // open with the focus in the field.
    if (!comment) {
        showMessage(QStringLiteral("Введите текст комментария"), QStringLiteral("[progtitle]"),
                    this);
        m_txt->setFocus();
        return;
    }
    m_comment = comment;
    accept();
}

void runCommentTool(FeatureContext &context) {
    CodeEditor *editor = context.editor();
    // Without a current editor the command does nothing and does not open the window.
    if (!editor)
        return;
    auto *dialog = context.windows()->window<CommentDialog>(QStringLiteral("TCOMMENTFORM"));
    // A missing window counts as a cancel: nothing replaces the selection, but the editor still
    // gets the focus back.
    const auto comment = dialog ? dialog->ask() : std::nullopt;
    if (comment)
        editor->replaceSelection(*comment);
    editor->setFocus();
}
