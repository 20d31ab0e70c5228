/*
 * Runs the export and import commands with their file dialogs. Export compresses the editor text
 * as HTML or CSS, according to the chosen filter. It then encodes the text, backs up any file it
 * replaces, writes the target and reports the compression. Import asks to save the current
 * document and reads a .txt file within the size limit. It turns the file into an HTML page,
 * creates an empty document by command, fills it and runs "run" when that command is available.
 * WaitScope covers the long steps and closes before any message.
 */
#include "snippets/documentexchangeactions.h"

#include "codeproc/csscompressor.h"
#include "codeproc/htmlcompressor.h"
#include "editor/codeeditor.h"
#include "foundation/atomicwrite.h"
#include "foundation/filetypes.h"
#include "framework/featurecontext.h"
#include "snippets/core/documentexchange.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString kHtmlFilter = QStringLiteral("Сжатый HTML (*.html *.htm*)");
const QString kCssFilter = QStringLiteral("Сжатый CSS (*.css)");

void tell(FeatureContext &context, const QString &text) {
    showMessage(text, QStringLiteral("[progtitle]"), context.dialogParent());
}

// The wait window while a long step runs; closed however the step ends.
class WaitScope {
public:
    explicit WaitScope(FeatureContext &context) : m_wait(context.waitWindow()) {
        if (m_wait)
            m_wait->showWait();
    }
    // The destructor covers every early return. close clears m_wait, so a later call does nothing.
    ~WaitScope() { close(); }
    void close() {
        if (m_wait)
            m_wait->closeWait();
        m_wait = nullptr;
    }

private:
    WaitWindow *m_wait;
};

} // namespace

void exportDocument(FeatureContext &context) {
    CodeEditor *editor = context.editor();
    if (!editor)
        return;
    const QString documentPath = context.documentPath();
    // A new or unsaved document starts the dialog in the home folder.
    const QString folder = context.documentIsNew() || documentPath.isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(documentPath).absolutePath();
    QFileDialog dialog(context.dialogParent(), QStringLiteral("Сохранение документа"), folder,
                       kHtmlFilter + QStringLiteral(";;") + kCssFilter);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) {
                         dialog.setDefaultSuffix(filter == kCssFilter ? QStringLiteral("css")
                                                                      : QStringLiteral("html"));
                     });
    if (filetypes::isCss(documentPath)) {
        dialog.selectNameFilter(kCssFilter);
        dialog.setDefaultSuffix(QStringLiteral("css"));
    }
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().first();
    const QString filter = dialog.selectedNameFilter();
    // The chosen filter, not the target's extension, decides between HTML and CSS.
    if (filter != kHtmlFilter && filter != kCssFilter)
        return;
    const bool html = filter == kHtmlFilter;

    // The editor is drawn now, before the wait window shows and compression starts.
    editor->repaint();
    WaitScope wait(context);
    const QString text = documentexchange::asLines(editor->text());
    const Compression compressed =
        html ? htmlcompressor::compress(text) : csscompressor::compress(text);
    const int encoding = context.documentEncoding();
    // Only CSS is checked: HTML writes missing characters as numeric references, so nothing is
    // lost there.
    if (!html && documentexchange::unmappableCount(compressed.text, encoding) > 0) {
        // The wait window closes first, so it does not stay up over the question.
        wait.close();
        const auto answer = QMessageBox::question(
            context.dialogParent(), QStringLiteral("JorvHTML"),
            QStringLiteral("В кодировке документа нет некоторых символов текста.\r\n"
                           "Записать вместо них «?»?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    const QByteArray bytes =
        documentexchange::exportBytes(compressed.text, encoding, context.documentLineBreak(), html);
    // The file being replaced is kept before a byte of it changes.
    const QString backup =
        QFileInfo(target).isFile() ? context.backupReplacedFile(target) : QString();
    const atomicwrite::Result written = atomicwrite::writeFile(target, bytes);
    wait.close();
    if (!written.ok) {
        tell(context, QStringLiteral("Не удалось записать файл\r\n%1\r\n%2")
                          .arg(QDir::toNativeSeparators(target), written.reason));
        return;
    }
    // compressed.report is shown as given, with " %" after it.
    QString message = QStringLiteral("Файл сжат на ") + compressed.report + QStringLiteral(" %");
    if (!backup.isEmpty())
        message += QStringLiteral("\r\nСоздана резервная копия оригинала замененного файла");
    tell(context, message);
}

void importDocument(FeatureContext &context) {
    // When saving the current document is refused or cancelled, nothing is imported.
    if (!context.askToSaveDocument())
        return;
    QFileDialog dialog(context.dialogParent(), QStringLiteral("Импорт"), QString(),
                       QStringLiteral("Текстовый файл (*.txt *.TXT)"));
    dialog.setObjectName(QStringLiteral("IMPORTDIALOG"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets a name be typed that may not exist, which the check below catches.
    dialog.setFileMode(QFileDialog::AnyFile);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    const QFileInfo info(path);
    if (!info.exists()) {
        tell(context, QStringLiteral("Файл не найден"));
        return;
    }
    // A file without a .txt suffix, in any case, is ignored without a message.
    if (info.suffix().toUpper() != QLatin1String("TXT"))
        return;
    if (info.size() > documentexchange::kImportLimit) {
        tell(context, QStringLiteral("Файл «%1» слишком велик для импорта: можно не больше "
                                     "4 МБ.")
                          .arg(info.fileName()));
        return;
    }
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(documentexchange::kImportLimit + 1);
    if (!file.isOpen() || file.error() != QFile::NoError) {
        tell(context, QStringLiteral("Не удалось прочитать файл «%1»: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    if (bytes.size() > documentexchange::kImportLimit) {
        tell(context, QStringLiteral("Файл «%1» слишком велик для импорта: можно не больше "
                                     "4 МБ.")
                          .arg(info.fileName()));
        return;
    }
    const QString page = documentexchange::importedPage(documentexchange::decodeTextFile(bytes),
                                                        info.completeBaseName());
    // If "doc_create_empty" gives no new editor, the import stops, so the page never overwrites
    // the document that was open.
    const CodeEditor *before = context.editor();
    context.runCommand(QStringLiteral("doc_create_empty"));
    CodeEditor *editor = context.editor();
    if (!editor || editor == before)
        return;
    // The whole text of the new document is replaced by the page, and the caret goes to its start.
    editor->setSelection(0, editor->textLength());
    context.replaceSelection(page);
    editor->setCaret(0);
    if (context.commandAvailable(QStringLiteral("run")))
        context.runCommand(QStringLiteral("run"));
}
