#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class FeatureContext;
class NumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

// "Создание ссылки" ("TFLINK"): an `a` element from its address, target, tooltip, name, id,
// margins and an inline style or a class; in class mode also the class's rules for the link
// states, inserted or put on the clipboard. Kept until the program ends.
class LinkDialog : public QDialog {
    Q_OBJECT
public:
    // Asks the font style window for a style; nothing when it was closed without OK.
    using StyleRequester = std::function<std::optional<QString>(QWidget *parent)>;

    explicit LinkDialog(FeatureContext &context);

    void run();
    // The style buttons stay disabled until a style window answers them.
    void setStyleRequester(StyleRequester requester);

    QPushButton *okButton() const { return m_ok; }
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeMainPage();
    QWidget *makeStylePage();
    void updateMode();
    void pickFile();
    void onProtocolChosen(int index);

    FeatureContext &m_context;
    StyleRequester m_requester;
    QTabWidget *m_pages;
    QComboBox *m_protocol;
    QLineEdit *m_href;
    QLineEdit *m_text;
    QComboBox *m_target;
    QLineEdit *m_title;
    QLineEdit *m_name;
    QLineEdit *m_id;
    NumberEdit *m_leftMargin;
    QComboBox *m_leftUnit;
    NumberEdit *m_rightMargin;
    QComboBox *m_rightUnit;
    QRadioButton *m_styleMode;
    QToolButton *m_styleButton;
    QLineEdit *m_style;
    QRadioButton *m_classMode;
    QComboBox *m_class;
    QRadioButton *m_insertTag;
    QRadioButton *m_insertClass;
    QWidget *m_classGroup;
    std::array<QLineEdit *, 5> m_states{};
    std::array<QToolButton *, 5> m_stateButtons{};
    QLabel *m_clipboardNote;
    QPushButton *m_ok;
    bool m_picking = false;
};

// The handler of "tools_link".
void runLinkTool(FeatureContext &context);
