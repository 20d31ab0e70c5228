/*
 * Builds the table window and turns its state into markup. TableGridWidget owns the grid model,
 * and its gridChanged and pressed signals drive the instruction and size labels. showEvent resets
 * the grid each time the window appears. onOk refuses while the grid is still in ChoosingSize
 * mode; otherwise it gathers options() and passes the grid and the options to tablemarkup::build.
 * The resulting text replaces the editor's selection through the FeatureContext, and the dialog is
 * accepted only if that replacement succeeds.
 */
#include "tools/tabledialog.h"

#include "commands/core/currentindent.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classchoicelists.h"
#include "tools/core/tablemarkup.h"
#include "tools/tablegridwidget.h"
#include "widgets/messagebox.h"
#include "widgets/numberarrows.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// kFieldMaximum caps what can be typed into the spacing and padding fields. kArrowMaximum is the
// smaller upper bound handed to withArrows for those same fields.
constexpr int kFieldMaximum = 9999999;
constexpr int kArrowMaximum = 10000;

// A function-local static, so the text is built once on first use. It uses \r\n line breaks and is
// shown through showMessage by the help button.
const QString &helpText() {
    static const QString text = QStringLiteral(
        "Этапы создания таблицы:\r\n1) При входе в это окно сразу выбирайте количество ячеек по "
        "горизонтали и вертикали (водите мышью не кликая).\r\n2) После выбора количества ячеек "
        "кликните мышью, чтобы зафиксировать выбор (ячейки перестанут выделяться).\r\n3) Если "
        "нужно объединить ячейки: кликните на начальную, водя мышью выберите ячейки (выделятся "
        "желтым)\r\nкликните на конечную (ячейки объединятся визуально).");
    return text;
}

} // namespace

TableDialog::TableDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TTABLE"));
    setWindowTitle(QStringLiteral("Создание таблицы c возможностью объединить ячейки"));
    setModal(true);

    m_task = new QLabel(this);
    m_task->setObjectName(QStringLiteral("TASK"));
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("INF"));
    QFont bold = m_task->font();
    bold.setBold(true);
    m_task->setFont(bold);
    m_size->setFont(bold);
    // Reserves the width of a text like "10 x 10" up front, so the top row doesn't shift as the
    // size text changes while the mouse moves.
    m_size->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("10 x 10  ")));
    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("helping"));
    m_help->setIcon(QIcon::fromTheme(QStringLiteral("help-contextual"),
                                     QIcon::fromTheme(QStringLiteral("help-about"))));
    m_help->setText(QStringLiteral("?"));
    m_help->setToolTip(QStringLiteral("Этапы создания таблицы"));
    m_help->setCursor(Qt::PointingHandCursor);
    m_help->setAutoRaise(true);
    // Keeps keyboard focus off the help button; showEvent hands the first focus to the centring
    // box.
    m_help->setFocusPolicy(Qt::NoFocus);

    m_grid = new TableGridWidget(this);

    m_centre = new QCheckBox(QStringLiteral("Центрировать таблицу"), this);
    m_centre->setObjectName(QStringLiteral("CENT"));
    m_indentCells = new QCheckBox(QStringLiteral("Визуальный порядок (отступы)"), this);
    m_indentCells->setObjectName(QStringLiteral("TDTAB"));
    // These check states are set only at construction. showEvent doesn't touch the boxes, so the
    // user's later choices stay for the next use.
    m_indentCells->setChecked(true);
    m_comments = new QCheckBox(QStringLiteral("Номера ячеек в комментариях"), this);
    m_comments->setObjectName(QStringLiteral("TDHINTS"));
    m_comments->setChecked(true);

    // Both number fields take whole numbers from 0 to kFieldMaximum, start at "0", and count as 0
    // when left empty.
    const auto makeNumber = [this](const char *name) {
        auto *field = new NumberEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setIntegerOnly(true);
        field->setMinimumValue(0);
        field->setMaximumValue(kFieldMaximum);
        field->setEmptyValue(0);
        field->setText(QStringLiteral("0"));
        field->setMaximumWidth(90);
        return field;
    };
    m_spacing = makeNumber("SPAC");
    m_padding = makeNumber("PAD");

    m_class = new QComboBox(this);
    m_class->setObjectName(QStringLiteral("TABLECLASS"));
    m_class->setEditable(true);
    // A typed class name stays as edit text and is not added to the list, yet currentText still
    // returns it for options().
    m_class->setInsertPolicy(QComboBox::NoInsert);
    // classLists may be null; then the box has no list entries, only its edit text.
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->addList(m_class, QStringLiteral("Класс таблицы"));
    // This starting text is what options() passes on as className unless the user chooses or types
    // something else.
    m_class->setEditText(QStringLiteral("Класс таблицы"));
    m_style = new QLineEdit(this);
    m_style->setObjectName(QStringLiteral("TABLESTYLE"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBUT"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(m_task, 1);
    top->addWidget(m_size);
    top->addWidget(m_help);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Cellspacing"), withArrows(m_spacing, 0, kArrowMaximum, this));
    fields->addRow(QStringLiteral("Cellpadding"), withArrows(m_padding, 0, kArrowMaximum, this));
    fields->addRow(QStringLiteral("Стиль:"), m_style);

    auto *side = new QVBoxLayout;
    side->addWidget(m_centre);
    side->addWidget(m_indentCells);
    side->addWidget(m_comments);
    side->addLayout(fields);
    side->addWidget(m_class);
    side->addStretch(1);
    side->addWidget(m_ok, 0, Qt::AlignRight);

    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 0, Qt::AlignTop);
    body->addLayout(side, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);
    setMinimumWidth(620);

    connect(m_help, &QToolButton::clicked, this,
            [this] { showMessage(helpText(), QStringLiteral("[progtitle]"), this); });
    connect(m_grid, &TableGridWidget::gridChanged, this, &TableDialog::onGridChanged);
    connect(m_grid, &TableGridWidget::pressed, this, &TableDialog::onPressed);
    connect(m_ok, &QPushButton::clicked, this, &TableDialog::onOk);
}

void TableDialog::run() {
    exec();
}

void TableDialog::showEvent(QShowEvent *event) {
    // Every showing starts from a reset grid. The size label stays empty until the mouse first
    // moves over the grid.
    m_grid->grid().reset();
    m_grid->update();
    m_size->clear();
    refreshLabels();
    m_centre->setFocus();
    QDialog::showEvent(event);
}

void TableDialog::refreshLabels() {
    m_task->setText(m_grid->grid().instruction());
}

void TableDialog::onGridChanged() {
    refreshLabels();
    // The size label follows the mouse only while the size is being chosen. Once the size is
    // fixed, the label keeps the last size shown.
    if (m_grid->grid().mode() == TableGrid::Mode::ChoosingSize)
        m_size->setText(m_grid->grid().sizeText());
}

void TableDialog::onPressed(const QString &message) {
    refreshLabels();
    if (!message.isEmpty()) {
        // A non-empty message means the grid refused the press. The labels are refreshed once more
        // after the modal message box closes.
        showMessage(message, QStringLiteral("[progtitle]"), this);
        refreshLabels();
    }
}

int TableDialog::fieldValue(const NumberEdit *field) {
    // Enter presses OK while the field may still be empty or hold only "-": that is the
    // default, as leaving the field would make it.
    const QString text = field->text();
    if (text.isEmpty() || text == QLatin1String("-"))
        return field->defaultValue();
    // A typed value outside the range is pulled back into it: for example, 12000000 becomes
    // 9999999.
    return std::clamp(field->intValue(), field->minimumValue(), field->maximumValue());
}

TableOptions TableDialog::options() const {
    TableOptions options;
    options.centred = m_centre->isChecked();
    options.indentCells = m_indentCells->isChecked();
    options.cellComments = m_comments->isChecked();
    options.spacing = fieldValue(m_spacing);
    options.padding = fieldValue(m_padding);
    options.className = m_class->currentText();
    options.style = m_style->text();
    // The indent is read each time options() is called, that is, at OK time rather than when the
    // window opened.
    options.indent = commandcore::currentIndent();
    return options;
}

void TableDialog::onOk() {
    // Enter also lands here, because OK is the default button. During size choosing the window
    // stays open after the message.
    if (m_grid->grid().mode() == TableGrid::Mode::ChoosingSize) {
        showMessage(QStringLiteral("Выберите количество ячеек"), QStringLiteral("[progtitle]"),
                    this);
        return;
    }
    const QString table = tablemarkup::build(m_grid->grid(), options());
    // If the replacement fails, the window closes through reject instead of accept.
    if (m_context.replaceSelection(table))
        accept();
    else
        reject();
}

void runTableTool(FeatureContext &context) {
    // With no editor the command does nothing, and the table window is not requested at all.
    if (!context.editor())
        return;
    // A null result from the registry leaves the command without effect.
    if (auto *dialog = context.windows()->window<TableDialog>(QStringLiteral("TTABLE")))
        dialog->run();
}
