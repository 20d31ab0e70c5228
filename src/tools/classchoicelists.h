#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class FeatureContext;

// The class choice lists of the tool windows: the plain class names of the current
// document's style sheets, refilled whenever one of the lists is entered. A tool window adds
// its class drop-down once; the list then starts with "Нет класса" and shows the tool's
// placeholder text until a class is chosen.
class ClassChoiceLists : public QObject {
    Q_OBJECT
public:
    static QString noClassItem() { return QStringLiteral("Нет класса"); }

    // Lists over the current document of context; the context keeps it (see installTools).
    explicit ClassChoiceLists(FeatureContext &context);

    // A tool's class drop-down with its placeholder ("Выбор класса", "Класс таблицы").
    void addList(QComboBox *box, const QString &placeholder);
    // The class name window's list: the names alone, no "Нет класса", no placeholder.
    void addPlainList(QComboBox *box);
    int listCount() const { return int(m_lists.size()); }

    // Collects the class names of the current document once and refills every list.
    void fill();
    // Refills one list from names already collected.
    static void fillList(QComboBox *box, const QStringList &names, const QString &placeholder,
                         bool withNoClass);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct List {
        QPointer<QComboBox> box;
        QString placeholder;
        bool withNoClass = true;
    };
    void add(QComboBox *box, const QString &placeholder, bool withNoClass);

    FeatureContext &m_context;
    QList<List> m_lists;
    bool m_filling = false;
};
