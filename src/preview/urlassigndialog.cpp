/*
 * Builds a modal dialog that assigns the current document a preview URL. Its three change buttons
 * go through one helper, which runs the store operation and closes the dialog only on success. The
 * fields are refreshed from the store each time the dialog is shown, so one dialog object can
 * serve several openings. Store failures arrive as JorvError and are shown in a message box rather
 * than passed on.
 */
#include "preview/urlassigndialog.h"

#include "foundation/jorverror.h"
#include "framework/featurecontext.h"
#include "preview/core/urlassignments.h"
#include "widgets/messagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

UrlAssignDialog::UrlAssignDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TURL_ASSIGN"));
    setWindowTitle(QStringLiteral("Назначить файлу URL для просмотра"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("URL"), this));
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("URL"));
    m_address->setMinimumWidth(380);
    row->addWidget(m_address, 1);
    column->addLayout(row);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setToolTip(QStringLiteral("Назначить файлу URL"));
    m_ok->setDefault(true);
    m_unassign = new QPushButton(QStringLiteral("Отменить назначенное"), this);
    m_unassign->setObjectName(QStringLiteral("DIS"));
    m_unassign->setToolTip(QStringLiteral("Отменить назначенный URL для текущего документа"));
    m_unassignAll = new QPushButton(QStringLiteral("Отменить все (0)"), this);
    m_unassignAll->setObjectName(QStringLiteral("DISALL"));
    m_unassignAll->setToolTip(QStringLiteral("Стереть память о всех назначенных URL"));
    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("SHOWHELP"));
    m_help->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"),
                                     style()->standardIcon(QStyle::SP_DialogHelpButton)));
    m_help->setToolTip(QStringLiteral("Справка"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_unassign);
    buttons->addWidget(m_unassignAll);
    buttons->addStretch(1);
    buttons->addWidget(m_help);
    column->addLayout(buttons);
    // The fixed size comes from the layout's hint while the button still reads with count 0,
    // before showEvent sets the real count; the dialog cannot be resized afterwards.
    setFixedSize(sizeHint());

    connect(m_ok, &QPushButton::clicked, this, [this] {
        change([this] {
            // The address is trimmed before storing; what an empty address does is left to
            // urlassignments::assign.
            urlassignments::assign(m_context.documentPath(), m_address->text().trimmed());
        });
    });
    connect(m_unassign, &QPushButton::clicked, this,
            [this] { change([this] { urlassignments::unassign(m_context.documentPath()); }); });
    connect(m_unassignAll, &QPushButton::clicked, this,
            [this] { change([] { urlassignments::unassignAll(); }); });
    connect(m_help, &QToolButton::clicked, this, [this] {
        showMessage(QStringLiteral("Назначать документу URL необходимо в случае использования "
                                   "локального сервера, тогда\r\nвстроенный браузер программы "
                                   "или внешний браузер будут запускать назначенный URL.\r\n"
                                   "Память о назначеннных URL хранится в настройках программы."),
                    QStringLiteral("[progtitle]"), this);
    });
}

void UrlAssignDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    QString current;
    int count = 0;
    try {
        // Both reads share one try block. If either throws, values already read are kept and the
        // rest keep their defaults, e.g. a failing assigned() leaves current empty and count 0,
        // which disables both unassign buttons.
        current = urlassignments::assigned(m_context.documentPath());
        count = urlassignments::count();
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
    }
    m_address->setText(current);
    m_unassign->setEnabled(!current.isEmpty());
    m_unassignAll->setEnabled(count > 0);
    m_unassignAll->setText(QStringLiteral("Отменить все (%1)").arg(count));
    m_address->setFocus();
    // Centring runs after the base showEvent, with the fixed size already set; without a parent
    // the window keeps its default placement.
    if (QWidget *parent = parentWidget())
        move(parent->geometry().center() - rect().center());
}

// accept() is reached only when work returns normally, so a failing change keeps the dialog open
// with the user's input intact; exceptions other than JorvError are not caught here.
void UrlAssignDialog::change(const std::function<void()> &work) {
    try {
        work();
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
        return;
    }
    accept();
}
