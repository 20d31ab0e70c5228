#pragma once

#include <QDialog>

class FeatureContext;
class QListWidget;
class QListWidgetItem;
class QTableWidget;

// "Свойства документа": the current document's kind, file, preview address, size, lines,
// the resources it refers to with their weight, and load times over a 56K modem. Filled
// anew each time it is shown.
class DocumentPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DocumentPropertiesDialog(FeatureContext &context);

    QTableWidget *properties() const { return m_table; }
    QListWidget *resources() const { return m_resources; }
    // The value of the row with this key; empty when there is none.
    QString value(const QString &key) const;
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addRow(const QString &key, const QString &value);
    void openResource(QListWidgetItem *item);

    FeatureContext &m_context;
    QTableWidget *m_table;
    QListWidget *m_resources;
};
