/*
 * Builds the document properties dialog: a two-column table of keys and values above a list of the
 * resources the document refers to. Each show requested by the program centres the dialog over its
 * parent and calls refresh. refresh empties both views, then reads the editor's text and the
 * document path from the feature context and fills the rows through documentinfo helpers. A wait
 * window, when the context has one, stays up until refresh returns. Double-clicking a resource
 * opens a web address in the browser or shows a local file in the file manager, both through
 * DesktopActions.
 */
#include "files/documentpropertiesdialog.h"

#include "codeproc/documentresources.h"
#include "editor/codeeditor.h"
#include "files/core/documentinfo.h"
#include "files/desktopactions.h"
#include "foundation/jorverror.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "widgets/waitwindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The address assigned to a document for previewing; empty when none is.
QString assignedAddress(const QString &path) {
    // The store's current file is remembered before select switches it to url_assigns.
    const QString previous = zkv::currentFile();
    QString address;
    try {
        if (zkv::exists(QStringLiteral("url_assigns"))) {
            zkv::select(QStringLiteral("url_assigns"));
            zkv::read(path, address);
        }
    } catch (const JorvError &) {
        // A store error counts as no assigned address instead of failing the dialog.
        address.clear();
    }
    // The store works on one file at a time: whoever used it before finds it as they left it.
    if (!previous.isEmpty()) {
        try {
            // A failure to switch back is ignored; the address already read is still returned.
            zkv::select(previous);
        } catch (const JorvError &) {
        }
    }
    return address;
}

} // namespace

DocumentPropertiesDialog::DocumentPropertiesDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(QStringLiteral("TDOCUMENT_PROPERTIES"));
    setWindowTitle(QStringLiteral("Свойства документа"));
    setModal(true);
    setMinimumSize(600, 400);
    resize(788, 591);

    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("PROP"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The key column keeps 150 pixels and the value column takes the rest of the width.
    m_table->setColumnWidth(0, 150);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretch 3 against the resource list's 2 gives the table three fifths of the spare height.
    layout->addWidget(m_table, 3);
    layout->addWidget(new QLabel(QStringLiteral("Ресурсы страницы:"), this));
    m_resources = new QListWidget(this);
    m_resources->setObjectName(QStringLiteral("RESDISP"));
    layout->addWidget(m_resources, 2);
    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("HELPBUT"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this,
            [this] { m_context.runCommand(QStringLiteral("windows_help docprop")); });
    // Help is disabled when the context reports no windows_help command.
    help->setEnabled(m_context.commandAvailable(QStringLiteral("windows_help")));
    connect(m_resources, &QListWidget::itemDoubleClicked, this,
            &DocumentPropertiesDialog::openResource);
}

void DocumentPropertiesDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when the window is restored, and
    // keep the current position and contents. Only a show by the program recentres the dialog and
    // refills it.
    if (!event->spontaneous()) {
        if (QWidget *parent = parentWidget())
            move(parent->geometry().center() - rect().center());
        refresh();
    }
}

QString DocumentPropertiesDialog::value(const QString &key) const {
    // Scans column 0 from the top, and the first row with this key wins.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, 0)->text() == key)
            return m_table->item(row, 1)->text();
    return QString();
}

void DocumentPropertiesDialog::addRow(const QString &key, const QString &value) {
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(key));
    auto *item = new QTableWidgetItem(value);
    // The full value as a tooltip, for values wider than the column.
    item->setToolTip(value);
    m_table->setItem(row, 1, item);
}

void DocumentPropertiesDialog::refresh() {
    // Both views are emptied first, so with no editor the dialog shows nothing rather than an
    // older document's values.
    m_table->setRowCount(0);
    m_resources->clear();
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    WaitWindow *wait = m_context.waitWindow();
    if (wait)
        wait->showWait();
    // The guard closes the wait window on every way out of refresh, including an exception thrown
    // by the helpers below.
    const auto closeWait = qScopeGuard([wait] {
        if (wait)
            wait->closeWait();
    });
    const QString path = m_context.documentPath();
    const QString text = editor->text();
    const qsizetype length = text.size();
    const QStringList references = documentresources::documentResources(text, true, false);
    QStringList files;
    // Each reference is resolved against the document's path, and resourceBytes weighs the
    // resulting files.
    for (const QString &reference : references)
        files << documentresources::localFile(path, reference);
    const qint64 resourceBytes = documentinfo::resourceBytes(files);

    addRow(QStringLiteral("Формат документа"), documentinfo::formatCaption(path));
    addRow(QStringLiteral("Файл"), path);
    addRow(QStringLiteral("URL просмотра"),
           documentinfo::previewAddress(path, assignedAddress(path)));
    addRow(QStringLiteral("Размер"), documentinfo::sizeText(length));
    addRow(QStringLiteral("Строк"), QString::number(documentinfo::lineCount(text)));
    // The export row appears only when exportRowKey gives a key for this path, and that key is
    // used as the row's caption.
    if (const QString key = documentinfo::exportRowKey(path); !key.isEmpty())
        addRow(key, documentinfo::exportRowValue(path, text));
    addRow(QStringLiteral("Вес ресурсов"), documentinfo::resourceWeightText(resourceBytes));
    addRow(QStringLiteral("Загрузка через 56K модем"),
           documentinfo::modemTimeText(length, resourceBytes));

    for (const QString &reference : references) {
        auto *item = new QListWidgetItem(reference, m_resources);
        // Only references of 20 or more characters get a tooltip.
        if (reference.size() >= 20)
            item->setToolTip(reference);
    }
}

void DocumentPropertiesDialog::openResource(QListWidgetItem *item) {
    if (!item)
        return;
    const QString reference = item->text();
    if (documentresources::isRemote(reference)) {
        // Web addresses open in the browser; "data:" and the like have nothing to open.
        QString address = reference;
        if (address.startsWith(QLatin1String("//")))
            address.prepend(QStringLiteral("https:"));
        // Remote references with any other scheme, such as "data:", are left unopened.
        if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
            address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            DesktopActions::instance().open(address);
        return;
    }
    const QString file = documentresources::localFile(m_context.documentPath(), reference);
    // An empty result means no local file was resolved, so nothing is shown.
    if (!file.isEmpty())
        DesktopActions::instance().showInFolder(file);
}
