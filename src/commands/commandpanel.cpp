/*
 * Shows a hidden panel with one line edit and a ">>" button, checks a typed command string and
 * hands it to a runner. popUp refills the completer's model from the interpreter's catalogue,
 * places the panel and focuses the box. Enter and the button both end in runTyped, which logs
 * unknown or handler-less names and passes anything else on whole. A connection to application
 * focus changes hides the panel once focus leaves it; the destructor drops that connection.
 */
#include "commands/commandpanel.h"

#include "commands/commandinterpreter.h"
#include "commands/core/commandtable.h"
#include "framework/featurecontext.h"
#include "widgets/styledbutton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>

CommandPanel::CommandPanel(QWidget *window, FeatureContext &context)
    : QFrame(window), m_context(context) {
    setObjectName(QStringLiteral("DOPANEL"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_actions = new QLineEdit(this);
    m_actions->setObjectName(QStringLiteral("ACTIONS"));
    m_actions->setMinimumWidth(260);
    m_actions->setToolTip(QStringLiteral("Команда и ее параметр"));
    m_actions->setPlaceholderText(QStringLiteral("Команда, например tools_table"));
    m_names = new QStandardItemModel(this);
    m_completer = new QCompleter(m_names, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Case-insensitive contains matching lets a fragment such as "table" offer "tools_table".
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_actions->setCompleter(m_completer);
    m_doBut = new StyledButton(QStringLiteral(">>"), this);
    m_doBut->setObjectName(QStringLiteral("DOBUT"));
    m_doBut->setFixedSize(28, m_actions->sizeHint().height());
    layout->addWidget(m_actions, 1);
    layout->addWidget(m_doBut);
    // Enter clicks the button, so both ways of running go through the one clicked connection to
    // runTyped.
    connect(m_actions, &QLineEdit::returnPressed, m_doBut, &StyledButton::click);
    connect(m_doBut, &StyledButton::clicked, this, &CommandPanel::runTyped);
    connect(qApp, &QApplication::focusChanged, this, &CommandPanel::focusChanged);
    resize(sizeHint());
    hide();
}

void CommandPanel::refreshCompletion() {
    // clear() deletes the old items; with no interpreter the list is left empty rather than stale.
    m_names->clear();
    const CommandInterpreter *interpreter = m_context.interpreter();
    if (!interpreter)
        return;
    for (const QString &name : interpreter->catalogue()) {
        auto *item = new QStandardItem(name);
        if (const commandcore::CommandInfo *info = commandcore::findCommand(name))
            item->setToolTip(info->caption);
        m_names->appendRow(item);
    }
}

void CommandPanel::popUp(const QPoint &bottomLeft) {
    // Features may have given commands their handlers since the last time.
    refreshCompletion();
    resize(sizeHint());
    // The panel is resized first, so subtracting its current height puts its bottom edge on the
    // given point.
    move(bottomLeft.x(), bottomLeft.y() - height());
    show();
    raise();
    m_actions->setFocus(Qt::OtherFocusReason);
}

void CommandPanel::runTyped() {
    QString command = m_actions->text();
    // The box is emptied before the checks, so a rejected string is gone as well.
    m_actions->clear();
    // Blanks in front of the name are a slip of the keyboard, not an empty command name.
    while (!command.isEmpty() && command.front().isSpace())
        command.remove(0, 1);
    if (command.trimmed().isEmpty())
        return;
    // The name ends at the first blank, and the whole string still reaches the runner: "m_scroll
    // 40" is checked as "m_scroll" and run as "m_scroll 40".
    const QString name = command.section(QLatin1Char(' '), 0, 0);
    const CommandInterpreter *interpreter = m_context.interpreter();
    // Without an interpreter the registration test is skipped and only commandAvailable decides.
    if (interpreter && !interpreter->isRegistered(name)) {
        m_context.log(QStringLiteral("Неизвестная команда: ") + name);
        return;
    }
    if (!m_context.commandAvailable(name)) {
        m_context.log(QStringLiteral("Команда ") + name +
                      QStringLiteral(" пока недоступна: этой части программы ещё нет"));
        return;
    }
    // With no runner set, a command that passed both checks is dropped without a message.
    if (m_runner)
        m_runner(command);
}

CommandPanel::~CommandPanel() {
    // The field's focus goes while the widget part is torn down, after this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &CommandPanel::focusChanged);
}

// now is nullptr when focus leaves the application, and then the panel stays shown.
void CommandPanel::focusChanged(QWidget *, QWidget *now) {
    // The completion list is a window of its own; the panel stays while it is open.
    if (isVisible() && now && now != this && !isAncestorOf(now) && now != m_completer->popup())
        hide();
}
