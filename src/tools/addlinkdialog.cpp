/*
 * A modal dialog that adds a named link, or changes the address stored for a name that already
 * exists, through userlinks. Each time it is shown, both fields are emptied and the name box is
 * refilled from the stored links, so an existing name can be picked. onOk requires both fields to
 * hold more than spaces and asks before overwriting an existing name. It writes with
 * userlinks::put and only then accepts; any JorvError is shown and keeps the dialog open.
 */
#include "tools/addlinkdialog.h"

#include "foundation/jorverror.h"
#include "tools/core/userlinks.h"
#include "widgets/messagebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

AddLinkDialog::AddLinkDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(u"TFADDLINK"_s);
    setWindowTitle(u"Добавление ссылки"_s);
    setModal(true);
    m_name = new QComboBox(this);
    m_name->setObjectName(u"LNAME"_s);
    m_name->setEditable(true);
    // NoInsert keeps typed names out of the drop-down list, so the list holds only stored names.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_address = new QLineEdit(this);
    m_address->setObjectName(u"LURL"_s);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OKBUT"_s);
    // As the default button, OK is pressed by Return.
    m_ok->setDefault(true);
    auto *form = new QFormLayout(this);
    form->addRow(u"Название:"_s, m_name);
    form->addRow(u"Адрес:"_s, m_address);
    form->addRow(m_ok);
    setMinimumWidth(380);
    connect(m_ok, &QPushButton::clicked, this, &AddLinkDialog::onOk);
}

void AddLinkDialog::showEvent(QShowEvent *event) {
    // Both fields are cleared on every show, so the previous entry does not stay.
    m_name->clear();
    m_address->clear();
    try {
        for (const userlinks::Link &link : userlinks::load())
            m_name->addItem(link.name);
    } catch (const JorvError &e) {
        showMessage(e.message(), u"[progtitle]"_s, this);
    }
    // addItem makes the first stored name current, so the edit text is cleared to start with an
    // empty name.
    m_name->setEditText(QString());
    m_name->setFocus();
    QDialog::showEvent(event);
}

void AddLinkDialog::onOk() {
    // For an editable box, currentText is the edit text, whether it was typed or picked.
    const QString name = m_name->currentText();
    const QString address = m_address->text();
    // Whitespace-only values are rejected, but the name and address are stored untrimmed, as
    // typed.
    if (name.trimmed().isEmpty()) {
        showMessage(u"Введите название ссылки"_s, u"[progtitle]"_s, this);
        return;
    }
    if (address.trimmed().isEmpty()) {
        showMessage(u"Введите адрес ссылки"_s, u"[progtitle]"_s, this);
        return;
    }
    try {
        // The question is asked only for a name already stored. No returns and leaves the dialog
        // open.
        if (userlinks::contains(name) &&
            QMessageBox::question(
                this, MessageBoxDialog::captionFor(u"[progtitle]"_s),
                u"Такое название ссылки уже существует, хотите изменить адрес ссылки?"_s,
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        userlinks::put(name, address);
    } catch (const JorvError &e) {
        showMessage(e.message(), u"[progtitle]"_s, this);
        return;
    }
    accept();
}
