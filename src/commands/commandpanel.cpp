#include "commands/commandpanel.h"

#include "widgets/styledbutton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>

CommandPanel::CommandPanel(QWidget *window) : QFrame(window) {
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
    m_doBut = new StyledButton(QStringLiteral(">>"), this);
    m_doBut->setObjectName(QStringLiteral("DOBUT"));
    m_doBut->setFixedSize(28, m_actions->sizeHint().height());
    layout->addWidget(m_actions, 1);
    layout->addWidget(m_doBut);
    connect(m_actions, &QLineEdit::returnPressed, m_doBut, &StyledButton::click);
    connect(m_doBut, &StyledButton::clicked, this, &CommandPanel::runTyped);
    connect(qApp, &QApplication::focusChanged, this, &CommandPanel::focusChanged);
    resize(sizeHint());
    hide();
}

void CommandPanel::popUp(const QPoint &bottomLeft) {
    resize(sizeHint());
    move(bottomLeft.x(), bottomLeft.y() - height());
    show();
    raise();
    m_actions->setFocus(Qt::OtherFocusReason);
}

void CommandPanel::runTyped() {
    const QString command = m_actions->text();
    if (m_runner && !command.trimmed().isEmpty())
        m_runner(command);
    m_actions->clear();
}

void CommandPanel::focusChanged(QWidget *, QWidget *now) {
    if (isVisible() && now && now != this && !isAncestorOf(now))
        hide();
}
