/*
 * Builds the class name window and runs it as a modal question. ask stores the style text, sets
 * the clipboard check box from it and executes the dialog. showEvent clears the last result,
 * refills the class lists and selects the edit text. onOk checks the trimmed name, may copy the
 * rule built by insertiontexts::classRule, and accepts. The combo box is registered as a plain
 * list, so it holds only the names and keeps the text the user typed when it is refilled.
 */
#include "tools/classnamedialog.h"

#include "framework/featurecontext.h"
#include "tools/classchoicelists.h"
#include "tools/core/insertiontexts.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ClassNameDialog::ClassNameDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TCLASSNAME"));
    setWindowTitle(QStringLiteral("Имя класса"));
    setModal(true);
    m_label = new QLabel(QStringLiteral("Введите или выберите имя класса"), this);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("CLASSLST"));
    m_list->setEditable(true);
    // NoInsert keeps typed names out of the list, so the list offers only the names that fill
    // supplies.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMaxVisibleItems(20);
    m_toClip = new QCheckBox(QStringLiteral("Занести описание нового класса в буфер"), this);
    m_toClip->setObjectName(QStringLiteral("CLASSTOCLIP"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBUT"));
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    layout->addWidget(m_toClip);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    setFixedWidth(300);

    // When the context has no class lists, the combo box gets no names and only a typed name is
    // possible.
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->addPlainList(m_list);
    connect(m_ok, &QPushButton::clicked, this, &ClassNameDialog::onOk);
}

std::optional<QString> ClassNameDialog::ask(const QString &styleText) {
    m_style = styleText;
    m_toClip->setEnabled(!styleText.isEmpty());
    m_toClip->setChecked(!styleText.isEmpty());
    // A cancelled question clears m_result, so result() then reports an empty name.
    if (exec() != QDialog::Accepted) {
        m_result.clear();
        return std::nullopt;
    }
    return m_result;
}

void ClassNameDialog::showEvent(QShowEvent *event) {
    // Cleared here as well, so every showing starts without a name, whoever opens the window.
    m_result.clear();
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->fill();
    m_list->setFocus();
    if (m_list->lineEdit())
        m_list->lineEdit()->selectAll();
    QDialog::showEvent(event);
}

void ClassNameDialog::onOk() {
    const QString name = m_list->currentText().trimmed();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Введите или выберите имя класса"),
                    QStringLiteral("[progtitle]"), this);
        m_list->setFocus();
        return;
    }
    m_result = name;
    // The rule is copied only when the box is both enabled and checked; ask disables and unchecks
    // it for an empty style.
    if (m_toClip->isEnabled() && m_toClip->isChecked())
        QApplication::clipboard()->setText(insertiontexts::classRule(name, m_style));
    accept();
}
