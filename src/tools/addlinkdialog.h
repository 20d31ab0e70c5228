#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Добавление ссылки" ("TFADDLINK"): adds a user link or changes the address of one.
class AddLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddLinkDialog(QWidget *parent = nullptr);

    QComboBox *nameBox() const { return m_name; }
    QLineEdit *addressEdit() const { return m_address; }
    QPushButton *okButton() const { return m_ok; }

    void onOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *m_name;
    QLineEdit *m_address;
    QPushButton *m_ok;
};
