/*
 * A dialog that runs the markup checker on the current editor's text and lists each finding as a
 * coloured row; a double click on a row selects that finding's position in the editor. check()
 * fills m_findings and the model in the same order, so a row number is also an index into
 * m_findings, and selectFindingAt depends on that. installCodeChecker registers the window under
 * "TFERRORS" and binds the code_check command. runCodeCheck gets the window from the registry and
 * shows it modally for interactive runs, or without blocking otherwise. The legend swatches take
 * their colours from the row delegate, so they match the list.
 */
#include "workspace/errorswindow.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "workspace/errorsrowdelegate.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds one legend item: a 14×14 boxed swatch in the kind's row colour next to its caption. The
// item's object name is LEGEND_ followed by the kind letter.
QWidget *legendEntry(QWidget *parent, QChar kind, const QString &caption) {
    auto *entry = new QWidget(parent);
    entry->setObjectName(u"LEGEND_"_s + kind);
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *swatch = new QLabel(entry);
    swatch->setFixedSize(14, 14);
    // The label paints its palette's Window colour only when it fills its own background.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ErrorsRowDelegate::rowColour(kind));
    swatch->setPalette(palette);
    swatch->setFrameShape(QFrame::Box);
    layout->addWidget(swatch);
    layout->addWidget(new QLabel(caption, entry));
    return entry;
}

} // namespace

ErrorsWindow::ErrorsWindow(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context), m_list(new QListView(this)),
      m_model(new QStringListModel(this)), m_ok(new QPushButton(u"OK"_s, this)),
      m_repeat(new QPushButton(u"Повторить"_s, this)) {
    setObjectName(u"TFERRORS"_s);
    setWindowTitle(u"Ошибки"_s);
    setMinimumSize(465, 220);
    resize(560, 320);

    m_list->setObjectName(u"LIST"_s);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ErrorsRowDelegate(m_list));
    // Every row has the delegate's fixed height, so the view can skip measuring each row.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { selectFindingAt(index.row()); });

    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_repeat->setObjectName(u"REPEAT"_s);
    // The button starts hidden. Once shown, a click reruns check(), and because the dialog is
    // already visible it only refreshes the list.
    m_repeat->hide();
    connect(m_repeat, &QPushButton::clicked, this, &ErrorsWindow::checkAndShow);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(legendEntry(this, u'f', u"Фатальные"_s));
    bottom->addWidget(legendEntry(this, u'i', u"Важные"_s));
    bottom->addWidget(legendEntry(this, u'r', u"Замечания"_s));
    bottom->addWidget(legendEntry(this, u'm', u"Сообщения"_s));
    bottom->addStretch(1);
    bottom->addWidget(m_repeat);
    bottom->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
}

void ErrorsWindow::check() {
    m_model->setStringList({});
    m_findings.clear();
    CodeEditor *editor = m_context.editor();
    const QString path = m_context.documentPath();
    const QString text = editor ? editor->text() : QString();
    // A document with an empty path gets no folder. The checker also receives a predicate that
    // tests whether files exist on disk.
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    m_findings = MarkupChecker::check(text, MarkupChecker::DocumentType::ofPath(path), folder,
                                      [](const QString &file) { return QFileInfo::exists(file); });
    QStringList rows;
    rows.reserve(m_findings.size());
    for (const MarkupChecker::Finding &finding : std::as_const(m_findings))
        rows << finding.line();
    m_model->setStringList(rows);
}

void ErrorsWindow::checkAndShow() {
    check();
    // If the dialog is already visible, only the list is refreshed. Otherwise it runs modally, and
    // this call returns once the dialog is closed.
    if (!isVisible())
        exec();
}

QStringList ErrorsWindow::lines() const {
    return m_model->stringList();
}

void ErrorsWindow::selectFindingAt(int row) {
    if (row < 0 || row >= m_findings.size())
        return;
    const MarkupChecker::Finding &finding = m_findings.at(row);
    CodeEditor *editor = m_context.editor();
    // Message findings are not selected, so double-clicking such a row does nothing.
    if (!editor || finding.kind == MarkupChecker::Kind::Message)
        return;
    // The document may have changed since the check: a position past its end selects nothing.
    const qsizetype start = finding.offset();
    if (start < 0 || start >= editor->textLength())
        return;
    // Selects the single code unit at the finding's offset.
    editor->setSelection(start, 1);
    // A character outside the basic plane is two code units; one alone cannot be selected.
    if (editor->selLength() == 0)
        editor->setSelection(start, 2);
}

void runCodeCheck(FeatureContext &context, bool interactive) {
    // The registry builds the window with the factory from installCodeChecker. When it returns
    // null, nothing runs.
    auto *window = context.windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    if (!window)
        return;
    if (interactive) {
        window->checkAndShow();
        return;
    }
    // A non-interactive run refreshes the list, then shows the window without blocking and brings
    // it to the front.
    window->check();
    window->show();
    window->raise();
}

void installCodeChecker(FeatureContext &context) {
    // The factory and the command handler hold the context by reference, so the context must
    // outlive both.
    context.windows()->registerWindow(u"TFERRORS"_s,
                                      [&context] { return new ErrorsWindow(context); });
    if (CommandInterpreter *interpreter = context.interpreter())
        interpreter->setHandler(u"code_check"_s,
                                [&context](const QString &) { runCodeCheck(context, true); });
}
