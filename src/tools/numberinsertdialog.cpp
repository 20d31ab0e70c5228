/*
 * Asks for a number and a unit and hands back the two joined together. The constructor builds the
 * number field, a unit box filled from insertiontexts::numericUnits with its first entry selected,
 * and an OK button. ask sets the caption, runs the modal loop and returns m_result. onOk fills
 * m_result only when insertiontexts::numericProblem finds nothing to refuse.
 */
#include "tools/numberinsertdialog.h"

#include "tools/core/insertiontexts.h"
#include "widgets/messagebox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NumberInsertDialog::NumberInsertDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNUM_INSERT"));
    setWindowTitle(QStringLiteral("Численное значение"));
    setModal(true);
    m_cnt = new QLineEdit(this);
    m_cnt->setObjectName(QStringLiteral("CNT"));
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("UNITS"));
    m_units->addItems(insertiontexts::numericUnits());
    m_units->setCurrentIndex(0);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBUT"));
    // Enter in the number or the unit presses OK.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(m_cnt, 1);
    row->addWidget(m_units);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    setFixedWidth(240);

    connect(m_ok, &QPushButton::clicked, this, &NumberInsertDialog::onOk);
}

QString NumberInsertDialog::ask(const QString &caption) {
    setWindowTitle(caption == QLatin1String("[default]") ? QStringLiteral("Численное значение")
                                                         : caption);
    // Cleared here and again in showEvent, so a window closed without OK returns an empty text,
    // never the result of an earlier call.
    m_result.clear();
    if (exec() != QDialog::Accepted)
        m_result.clear();
    return m_result;
}

void NumberInsertDialog::showEvent(QShowEvent *event) {
    // Each showing starts with an empty number field, while the unit box keeps whatever unit was
    // last chosen.
    m_cnt->clear();
    m_result.clear();
    m_cnt->setFocus();
    QDialog::showEvent(event);
}

void NumberInsertDialog::onOk() {
    const QString number = m_cnt->text();
    if (const auto problem = insertiontexts::numericProblem(number)) {
        showMessage(*problem, QStringLiteral("[progtitle]"), this);
        m_cnt->setFocus();
        return;
    }
    // The number and the unit are joined with no space between them.
    m_result = number + m_units->currentText();
    accept();
}
