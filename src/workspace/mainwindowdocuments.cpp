// The document half of the main window: tabs with their editors, and the file operations.
#include "workspace/mainwindow.h"

#include "foundation/editorlook.h"
#include "foundation/encodings.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "widgets/messagebox.h"
#include "workspace/appwindows.h"
#include "workspace/codeeditor.h"
#include "workspace/desktopshell.h"
#include "workspace/documentservices.h"
#include "workspace/messagelog.h"
#include "workspace/stylestructure.h"
#include "workspace/waitmessage.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSaveFile>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

namespace {

const QString kCurrent = QStringLiteral("[current]");
const QString kDialog = QStringLiteral("[dialog]");

QString fileNameOf(const QString &path) {
    return QFileInfo(path).fileName();
}

QString openFilters() {
    return QStringLiteral(
        "Все поддерживаемые (*.htm* *.css *.js *.php* *phtml *.txt *.shtml *.shtm *.stm);;"
        "Веб документы (*.htm* *.css *.xml .htaccess *.php* *.js *.shtml *.shtm *.stm);;"
        "HTML (*.htm*);;CSS (*.css);;JavaScript (*.js);;SSI (*.shtml *.shtm *.stm);;"
        "PHP (*.php* *phtml);;Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

QString saveFilters() {
    return QStringLiteral("HTML (*.html *.htm*);;CSS (*.css);;JavaScript (*.js);;"
                          "SSI (*.shtml *.shtm *.stm);;PHP (*.php *.php* *phtml);;"
                          "Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)");
}

QString pathFilters() {
    return QStringLiteral("Все файлы (*);;Веб страницы (*.*htm* *.mht*);;CSS (*.css);;"
                          "JavaScript (*.js*);;Картинки (*.jp*g *.ico *.bmp *.gif *.png *.tiff);;"
                          "Flash-ролики (*.swf);;Звуки (*.wav *.mid*)");
}

// A file dialog of the program's own: hidden files such as .htaccess are listed too.
QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                      const QString &filters, int filterIndex, const QString &folder,
                      const QString &fileName) {
    QFileDialog dialog(parent, title, folder, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList list = filters.split(QStringLiteral(";;"));
    if (filterIndex >= 0 && filterIndex < list.size())
        dialog.selectNameFilter(list.at(filterIndex));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool settingOn(const QString &key, bool def) {
    try {
        ZkvSelect(QStringLiteral("Program"));
        QString v;
        if (!ZkvRead(key, v))
            return def;
        return textutil::textToBool(v);
    } catch (const JorvError &) {
        return def;
    }
}

} // namespace

EditorLook TForm1::currentLook() {
    try {
        return EditorLook::fromProgramSettings();
    } catch (const JorvError &e) {
        addStartupProblem(e.message());
        return EditorLook();
    }
}

void TForm1::setupDocumentArea() {
    m_memo1 = new CodeEditor(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setGeometry(30000, 0, 10, 10);
    m_memo1->hide();
    m_memo1->applySettings(currentLook());
    m_current = m_memo1;

    QTabBar *bar = m_pages->tabBar();
    bar->setMovable(true);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_closingAll || m_pages->count() > 0)
            Pages_Changed();
    });
    connect(bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        m_docs.move(from, to);
        renameEditors();
        Pages_Changed();
    });

    m_closePan = new QToolButton(bar);
    m_closePan->setObjectName(QStringLiteral("CLOSEPAN"));
    m_closePan->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closePan->setAutoRaise(true);
    m_closePan->setFixedSize(16, 16);
    m_closePan->setToolTip(QStringLiteral("Закрыть"));
    m_closePan->hide();
    connect(m_closePan, &QToolButton::clicked, this, [this] {
        const int target = m_pointedTab;
        hideCloseButton();
        if (target >= 0)
            closeDocument(target);
    });

    m_restoreBut = new QToolButton(m_pages);
    m_restoreBut->setObjectName(QStringLiteral("RESTOREBUT"));
    m_restoreBut->setText(QStringLiteral("Восстановить"));
    m_restoreBut->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_restoreBut->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    m_restoreBut->setToolTip(QStringLiteral("Вернуть только что закрытый документ"));
    m_pages->setCornerWidget(m_restoreBut, Qt::TopRightCorner);
    m_restoreBut->hide();
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(5000);
    connect(&m_restoreTimer, &QTimer::timeout, this, [this] {
        m_closed = ClosedDocument();
        m_restoreBut->hide();
    });
    connect(m_restoreBut, &QToolButton::clicked, this, &TForm1::restoreClosedDocument);

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("PGPOPUP"));
    QAction *props = m_tabMenu->addAction(QStringLiteral("Свойства документа"));
    props->setEnabled(false);
    m_tabMenu->addAction(QStringLiteral("Создать копию документа"), this,
                         &TForm1::duplicateDocument);
    m_tabMenu->addSeparator();
    QAction *closePage = m_tabMenu->addAction(QStringLiteral("Закрыть"));
    closePage->setObjectName(QStringLiteral("CLOSE_PAGE"));
    connect(closePage, &QAction::triggered, this,
            [this] { closeDocument(m_pointedTab >= 0 ? m_pointedTab : m_pages->currentIndex()); });
    QAction *closePages = m_tabMenu->addAction(QStringLiteral("Закрыть все"));
    closePages->setObjectName(QStringLiteral("CLOSE_PAGES"));
    connect(closePages, &QAction::triggered, this, &TForm1::closeAll);

    m_docCloseButton = settingOn(QStringLiteral("DOCCLOSEBUT"), true);
}

CodeEditor *TForm1::createEditor() {
    auto *editor = new CodeEditor(m_pages);
    editor->applySettings(currentLook());
    // Switches made at run time live on the template editor.
    editor->setSpecialCharsVisible(m_memo1->specialCharsVisible());
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint &pos) { showEditorMenu(editor, pos); });
    connect(editor, &CodeEditor::cursorPositionChanged, this, [this, editor](int, int) {
        if (editor == m_current)
            emit caretMoved();
    });
    connect(editor, &CodeEditor::textChanged, this, [this, editor] {
        if (editor == m_current)
            emit currentTextChanged();
    });
    editor->installEventFilter(this);
    return editor;
}

CodeEditor *TForm1::editorAt(int index) const {
    return qobject_cast<CodeEditor *>(m_pages->widget(index));
}

void TForm1::renameEditors() {
    for (int i = 0; i < m_pages->count(); ++i) {
        if (CodeEditor *e = editorAt(i))
            e->setObjectName(QStringLiteral("MM%1").arg(i));
        m_pages->setTabToolTip(i, m_docs.at(i).path);
    }
}

bool TForm1::MLIST_Add(const QString &path, const QString &text, int index, int encoding) {
    if (index == -1) {
        const int open = m_docs.indexOf(path);
        if (open >= 0) {
            if (!m_quietReopening)
                ShowMessage(QStringLiteral("Документ уже открыт\r\n[ ") +
                                DocumentList::shortenedName(fileNameOf(path)) +
                                QStringLiteral(" ]"),
                            QStringLiteral("[progtitle]"), this);
            Pages_SetActive(open);
            return false;
        }
    }
    DocumentList::Record record;
    record.path = path;
    record.encoding = encoding;
    if (index >= 0) {
        if (index < m_docs.count())
            m_docs.at(index) = record;
        return true;
    }
    m_docs.append(record);
    CodeEditor *editor = createEditor();
    const QString caption = fileNameOf(path).left(40);
    // The tab exists before it becomes current, so activation finds its record.
    const QSignalBlocker block(m_pages);
    const int tab = m_pages->addTab(editor, desktopshell::fileIcon(path), caption);
    m_pages->setTabToolTip(tab, path);
    editor->setObjectName(QStringLiteral("MM%1").arg(tab));
    m_pages->setCurrentIndex(tab);
    m_current = editor;
    // The highlighter goes on before the text: attached afterwards it would style the whole
    // text at once.
    editor->setHighlightType(record.highlightType, path);
    // Uniform breaks were made CR LF by the caller; mixed ones stay as the file has them.
    editor->setDocumentText(text, true);
    return true;
}

bool TForm1::askBinary(const QString &path) {
    return QMessageBox::question(
               this, QStringLiteral("JorvHTML"),
               QStringLiteral("Файл «%1» похож на двоичный: в нём есть нулевые байты.\r\n"
                              "Открыть его как текст?")
                   .arg(fileNameOf(path)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TForm1::OpenFile(const QString &pathOrDialog) {
    QString path = pathOrDialog;
    if (path == kDialog) {
        const QString folder = CurrentIsNew() || m_currentPath.isEmpty()
                                   ? QString()
                                   : QFileInfo(m_currentPath).absolutePath();
        path = runFileDialog(this, QFileDialog::AcceptOpen,
                             QStringLiteral("Открытие файла для редактирования"), openFilters(), 1,
                             folder, QString());
        if (path.isEmpty())
            return false;
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    path = info.absoluteFilePath();

    if (m_docs.indexOf(path) >= 0) {
        // Already open: no need to read the file again.
        return MLIST_Add(path, QString(), -1, 1);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(
            QStringLiteral("Не удалось открыть файл\r\n%1\r\n%2").arg(path, file.errorString()),
            QStringLiteral("[progtitle]"), this);
        return false;
    }
    TWAITMESSAGE *wait = AppWindows::instance().waitWindow();
    const qint64 size = file.size();
    const bool big = size > 4 * 1024 * 1024;
    if (big) {
        wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
        wait->showProgress();
    }
    QByteArray raw;
    raw.reserve(size);
    const qint64 chunk = 8 * 1024 * 1024;
    while (!file.atEnd()) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty() && file.error() != QFile::NoError)
            break;
        raw.append(part);
        if (big) {
            wait->setPosition(int(raw.size() * 50 / qMax<qint64>(size, 1)));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (file.error() != QFile::NoError) {
        wait->closeWait();
        ShowMessage(
            QStringLiteral("Не удалось прочитать файл\r\n%1\r\n%2").arg(path, file.errorString()),
            QStringLiteral("[progtitle]"), this);
        return false;
    }
    file.close();
    if (raw.contains('\0')) {
        wait->closeWait();
        if (!askBinary(path))
            return false;
        if (big) {
            wait->showWait(QStringLiteral("Открытие %1").arg(fileNameOf(path)));
            wait->showProgress();
        }
    }

    int encoding = 1;
    QString text = encodings::decodeDocument(raw, &encoding);
    raw = QByteArray();
    const DocumentList::Breaks breaks = DocumentList::analyseBreaks(text);
    text = DocumentList::toCrLf(text, breaks);
    if (big)
        wait->setPosition(70);

    if (!MLIST_Add(path, text, -1, encoding)) {
        wait->closeWait();
        return false;
    }
    DocumentList::Record &record = m_docs.at(m_docs.count() - 1);
    record.breaks = breaks == DocumentList::Breaks::None ? DocumentList::Breaks::Lf : breaks;
    // The file's fingerprint is taken only when a changed test needs it.
    record.saved = DocumentList::TextPrint();
    record.fileTime = info.lastModified();
    Pages_SetActive(m_docs.count() - 1);
    if (big)
        wait->setPosition(100);
    emit documentOpened(path);
    m_savedPath = path;
    updateTitle();
    DoctypeDependent();
    wait->closeWait();
    return true;
}

void TForm1::NewDocument() {
    ++m_newCount;
    QString path = programfolder::path() + DocumentList::newDocumentName(m_newCount);
    QSaveFile placeholder(path);
    if (!placeholder.open(QIODevice::WriteOnly) || !placeholder.commit()) {
        // Without a writable program folder the document still works; its first save asks
        // for a file name anyway.
        addStartupProblem(QStringLiteral("Не удалось создать файл %1").arg(path));
    }
    m_createdPlaceholders << path;
    MLIST_Add(path, QString(), -1, 1);
    m_docs.at(m_docs.count() - 1).createdNew = true;
    m_docs.at(m_docs.count() - 1).breaks = DocumentList::Breaks::Lf;
    Pages_SetActive(m_docs.count() - 1);
    m_savedPath.clear();
    DoctypeDependent();
    updateTitle();
}

bool TForm1::CurrentIsNew() const {
    const int i = m_pages->currentIndex();
    return i >= 0 && i < m_docs.count() && m_docs.at(i).createdNew;
}

void TForm1::updateTitle() {
    const QString name = fileNameOf(m_currentPath);
    setWindowTitle(name.isEmpty() ? QStringLiteral("JorvHTML")
                                  : QStringLiteral("JorvHTML - ") + name);
    QApplication::setApplicationDisplayName(name.isEmpty() ? QStringLiteral("JorvHTML")
                                                           : name + QStringLiteral(" - JorvHTML"));
}

void TForm1::Pages_SetActive(int index) {
    if (index < 0 || index >= m_pages->count())
        return;
    if (m_pages->currentIndex() != index) {
        m_pages->setCurrentIndex(index); // runs the activation steps
        return;
    }
    Pages_Changed();
}

void TForm1::Pages_Changed() {
    const int i = m_pages->currentIndex();
    if (i < 0 || i >= m_docs.count())
        return;
    const DocumentList::Record &record = m_docs.at(i);
    m_currentEncoding = record.encoding;
    m_current = editorAt(i);
    m_currentPath = record.path;
    DoctypeDependent();
    m_savedPath = m_currentPath;
    updateTitle();
    hideCloseButton();
    if (m_current && isVisible()) {
        m_current->setFocus();
    }
    emit currentDocumentChanged();
}

void TForm1::DoctypeDependent() {
    if (!m_current)
        return;
    m_statusPanels[1]->setText(textutil::sizeText(m_current->textLength()));
    const int i = m_pages->currentIndex();
    const QString type =
        i >= 0 && i < m_docs.count() ? m_docs.at(i).highlightType : QStringLiteral("auto");
    m_current->setHighlightType(type, m_currentPath);
}

void TForm1::rewriteCharsetInEditor(const QString &name) {
    if (!m_current)
        return;
    const QString text = m_current->text();
    const auto spot = encodings::charsetToRewrite(text, name);
    if (!spot)
        return;
    const qsizetype selStart = m_current->selStart();
    const qsizetype selLength = m_current->selLength();
    m_current->setSelection(spot->start, spot->length);
    m_current->replaceSelection(name);
    // Keep the user's selection where it was, shifted when it lay after the value.
    const qsizetype delta = name.size() - spot->length;
    qsizetype start = selStart;
    if (selStart >= spot->start + spot->length)
        start += delta;
    m_current->setSelection(start, selLength);
}

QString TForm1::DocumentEncoded(bool keepMeta) {
    if (!keepMeta)
        rewriteCharsetInEditor(encodings::charsetName(m_currentEncoding));
    return m_current ? m_current->text() : QString();
}

bool TForm1::DocSave(const QString &path) {
    const int i = m_pages->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    DocumentList::Record &record = m_docs.at(i);
    const QString text = DocumentEncoded(false);
    const int encoding = m_currentEncoding;
    encodings::Unmappable policy = encodings::Unmappable::NumericReference;
    if (encoding != encodings::Utf8) {
        const qsizetype missing = encodings::countUnmappable(text, encoding);
        if (missing > 0 && !DocumentList::isHTML(path) && !DocumentList::isPHP(path)) {
            const auto answer = QMessageBox::question(
                this, fileNameOf(path),
                QStringLiteral("В документе есть символы (%1), которых нет в кодировке %2.\r\n"
                               "Записать вместо них знак «?»?")
                    .arg(missing)
                    .arg(encodings::charsetName(encoding)),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return false;
            policy = encodings::Unmappable::QuestionMark;
        }
    }
    const QByteArray bytes =
        encodings::encode(DocumentList::fromCrLf(text, record.breaks), encoding, policy);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessage(QStringLiteral("Не удалось сохранить документ\r\n%1\r\n%2")
                        .arg(path, file.errorString()),
                    QStringLiteral("[progtitle]"), this);
        return false;
    }
    if (path == record.path) {
        // The editor is at its save point now; the file's fingerprint is taken when needed.
        record.saved = DocumentList::TextPrint();
        record.fileTime = QFileInfo(path).lastModified();
        m_current->setModified(false);
    }
    return true;
}

void TForm1::saveCurrent() {
    if (m_savedPath.isEmpty() || CurrentIsNew())
        DocSaveAs(kDialog);
    else
        DocSave(m_savedPath);
    updateFileMenu();
}

bool TForm1::DocSaveAs(const QString &pathOrDialog) {
    const int i = m_pages->currentIndex();
    if (!m_current || i < 0 || i >= m_docs.count())
        return false;
    QString target = pathOrDialog;
    if (target == kDialog) {
        const QString initial = CurrentIsNew() ? QString() : m_savedPath;
        target = runFileDialog(
            this, QFileDialog::AcceptSave, QStringLiteral("Сохранение документа"), saveFilters(), 0,
            initial.isEmpty() ? QString() : QFileInfo(initial).absolutePath(), initial);
        if (target.isEmpty())
            return false;
    }
    target = QFileInfo(target).absoluteFilePath();
    const bool wasNew = CurrentIsNew();
    const QString oldPath = m_docs.at(i).path;
    if (QFileInfo::exists(target) && target != oldPath)
        emit fileAboutToBeReplaced(target);
    // The record takes the new path first, so that saving keeps the file's own copy of the
    // text for the changed test.
    m_docs.at(i).path = target;
    if (!DocSave(target)) {
        m_docs.at(i).path = oldPath;
        return false;
    }
    if (wasNew) {
        // Saved onto its own placeholder, the file is now the user's.
        if (oldPath != target)
            QFile::remove(oldPath);
        m_createdPlaceholders.removeAll(oldPath);
        m_docs.at(i).createdNew = false;
    }
    m_savedPath = target;
    m_currentPath = target;
    m_pages->setTabText(i, fileNameOf(target));
    m_pages->setTabToolTip(i, target);
    m_pages->setTabIcon(i, desktopshell::fileIcon(target));
    emit documentOpened(target);
    Pages_Changed();
    updateFileMenu();
    return true;
}

void TForm1::refreshSavedText(DocumentList::Record &record) {
    const QFileInfo info(record.path);
    if (info.lastModified() == record.fileTime && record.saved.length >= 0)
        return;
    QFile file(record.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    record.saved = DocumentList::printOf(
        DocumentList::toCrLf(encodings::decode(file.readAll(), record.encoding), record.breaks));
    record.fileTime = info.lastModified();
}

bool TForm1::DocumentChanged(const QString &path) {
    int i = path == kCurrent ? m_pages->currentIndex() : m_docs.indexOf(path);
    if (i < 0 || i >= m_docs.count())
        return true;
    DocumentList::Record &record = m_docs.at(i);
    if (record.createdNew || !QFileInfo::exists(record.path))
        return true;
    CodeEditor *editor = editorAt(i);
    if (!editor)
        return false;
    // At the save point and with the file as it was read or written: nothing to compare.
    if (!editor->isModified() && QFileInfo(record.path).lastModified() == record.fileTime)
        return false;
    refreshSavedText(record);
    const QString text = editor->text();
    const QStringView core = DocumentList::strippedView(text);
    if (core.size() != record.saved.length)
        return true;
    return DocumentList::printOf(core) != record.saved;
}

bool TForm1::SAVE_ON_EXIT() {
    if (!DocumentChanged(kCurrent))
        return true;
    const bool isNew = CurrentIsNew() || m_currentPath.isEmpty();
    if (isNew && DocumentList::strippedView(m_current->text()).isEmpty())
        return true;
    const auto answer = QMessageBox::question(
        this, fileNameOf(m_currentPath), QStringLiteral("Сохранить изменения в документе?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        saveCurrent();
        return !(CurrentIsNew() || m_currentPath.isEmpty()) && !DocumentChanged(kCurrent);
    }
    if (answer == QMessageBox::No) {
        emit backupRequested();
        return true;
    }
    return false;
}

bool TForm1::closeDocument(int target) {
    if (target < 0 || target >= m_pages->count())
        return true;
    Pages_SetActive(target);
    CodeEditor *editor = m_current;
    const QString path = m_currentPath;
    const bool isNew = CurrentIsNew();
    if (editor->textLength() > 0 && DocumentChanged(kCurrent)) {
        if (!SAVE_ON_EXIT()) {
            m_closeCancelled = true;
            m_closingAll = false;
            return false;
        }
        if (!m_closingAll && DocumentChanged(kCurrent) &&
            !(CurrentIsNew() && DocumentList::strippedView(editor->text()).isEmpty())) {
            m_closed.path = path;
            m_closed.text = editor->text();
            m_closed.selStart = editor->selStart();
            m_closed.selLength = editor->selLength();
            m_closed.topLine = editor->topLine();
            QString marks;
            for (int n = 0; n < 10; ++n)
                marks += QString::number(editor->bookmarkLine(n)) + QLatin1Char(' ');
            m_closed.bookmarks = marks;
            m_restoreBut->show();
            m_restoreTimer.start();
        }
    }
    const QString temp =
        QFileInfo(path).absolutePath() + QStringLiteral("/temp_") + fileNameOf(path);
    if (m_previewCopies.contains(temp)) {
        QFile::remove(temp);
        m_previewCopies.removeAll(temp);
    }
    if (isNew || m_docs.at(m_pages->currentIndex()).createdNew) {
        QFile::remove(m_docs.at(m_pages->currentIndex()).path);
        m_createdPlaceholders.removeAll(m_docs.at(m_pages->currentIndex()).path);
    }
    emit documentClosing(m_pages->currentIndex());
    MLIST_Del2(m_pages->currentIndex());
    if (m_pages->count() == 0) {
        if (!m_closingAll)
            NewDocument();
        else
            m_current = m_memo1;
    }
    return true;
}

bool TForm1::closeAll() {
    const int tabs = m_pages->count();
    m_closingAll = true;
    for (int n = 0; n < tabs; ++n) {
        m_closeCancelled = false;
        if (!closeDocument(0)) {
            m_closingAll = false;
            return false;
        }
    }
    deleteCreatedPlaceholders();
    m_closingAll = false;
    if (m_pages->count() == 0)
        NewDocument();
    return true;
}

void TForm1::deleteCreatedPlaceholders() {
    for (const QString &p : std::as_const(m_createdPlaceholders))
        QFile::remove(p);
    m_createdPlaceholders.clear();
}

void TForm1::MLIST_Del2(int index) {
    if (index < 0 || index >= m_pages->count())
        return;
    QWidget *editor = m_pages->widget(index);
    m_docs.remove(index);
    {
        const QSignalBlocker block(m_pages);
        m_pages->removeTab(index);
    }
    if (editor == m_current)
        m_current = m_memo1;
    editor->deleteLater();
    hideCloseButton();
    renameEditors();
    if (m_pages->count() > 0) {
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(0);
    }
    if (m_pages->count() > 0)
        Pages_Changed();
}

void TForm1::MLIST_Replace(int from, int to) {
    if (from < 0 || to < 0 || from >= m_pages->count() || to >= m_pages->count() || from == to)
        return;
    m_pages->tabBar()->moveTab(from, to); // the tabMoved handler moves the record
    Pages_SetActive(to);
}

void TForm1::M_WRAP(bool on) {
    const auto apply = [on](CodeEditor *e) {
        e->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        e->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    };
    apply(m_memo1);
    for (int i = 0; i < m_pages->count(); ++i)
        if (CodeEditor *e = editorAt(i))
            apply(e);
}

void TForm1::MM_Copy() {
    if (!m_current)
        return;
    m_current->copy();
    HELPLOG_Write(QStringLiteral("Для копирования части кода на новое место без использования "
                                 "буфера обмена, удерживайте Ctrl и тяните мышкой выделенный код, "
                                 "после отпуска мыши код скопируется"));
}

void TForm1::MM_Cut() {
    if (!m_current)
        return;
    m_current->cut();
    HELPLOG_Write(QStringLiteral("Для перемещения части кода на новое место без использования "
                                 "буфера обмена, тяните мышкой выделенный код, после отпуска мыши "
                                 "код переместится"));
}

void TForm1::MM_Paste() {
    if (!m_current)
        return;
    m_current->paste();
    emit pasted();
}

void TForm1::SaveSelParams() {
    if (!m_current)
        return;
    m_savedSelStart = m_current->selStart();
    m_savedSelLength = m_current->selLength();
}

void TForm1::LoadSelParams() {
    if (m_current)
        m_current->setSelection(m_savedSelStart, m_savedSelLength);
}

void TForm1::setDocumentEncoding(int encoding) {
    const int i = m_pages->currentIndex();
    if (i < 0 || i >= m_docs.count() || !encodings::isValid(encoding))
        return;
    const int previous = m_currentEncoding;
    m_currentEncoding = encoding;
    m_docs.at(i).encoding = encoding;
    bool saved = false;
    if (CurrentIsNew() || m_savedPath.isEmpty())
        saved = DocSaveAs(kDialog);
    else
        saved = DocSave(m_savedPath);
    if (!saved) {
        m_currentEncoding = previous;
        m_docs.at(i).encoding = previous;
    }
    updateFileMenu();
}

QString TForm1::ImgPathDialog() {
    const QString folder = CurrentIsNew() || m_currentPath.isEmpty()
                               ? QString()
                               : QFileInfo(m_currentPath).absolutePath();
    const QString chosen =
        runFileDialog(this, QFileDialog::AcceptOpen, QStringLiteral("Выбор пути"), pathFilters(), 0,
                      folder, QString());
    if (chosen.isEmpty())
        return QString();
    return textutil::relativePath(m_currentPath, chosen, true);
}

void TForm1::redoCurrent() {
    if (m_current)
        m_current->redo();
}

void TForm1::insertPathFromDialog() {
    const QString rel = ImgPathDialog();
    if (!rel.isEmpty() && m_current)
        m_current->replaceSelection(rel);
}

void TForm1::restoreClosedDocument() {
    if (m_closed.text.isNull())
        return;
    const ClosedDocument closed = m_closed;
    m_closed = ClosedDocument();
    m_restoreBut->hide();
    m_restoreTimer.stop();
    NewDocument();
    m_current->setDocumentText(closed.text, true);
    m_current->setModified(true);
    m_current->setSelection(closed.selStart, closed.selLength);
    m_current->setTopLine(closed.topLine);
    const QStringList marks = closed.bookmarks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int n = 0; n < marks.size() && n < 10; ++n) {
        const int line = marks[n].toInt();
        if (line >= 0)
            m_current->setBookmark(n, line);
    }
    DoctypeDependent();
}

void TForm1::copyDocumentInfo(int what) {
    QString text;
    if (what == 0)
        text = m_currentPath;
    else if (what == 1)
        text = fileNameOf(m_currentPath);
    else
        text = QFileInfo(m_currentPath).absolutePath() + QLatin1Char('/');
    QApplication::clipboard()->setText(text);
}

void TForm1::duplicateDocument() {
    if (!m_current)
        return;
    const QString text = m_current->text();
    NewDocument();
    m_current->setDocumentText(text, true);
    m_current->setModified(true);
    DoctypeDependent();
}

void TForm1::hideCloseButton() {
    if (m_closePan) {
        m_closePan->hide();
        if (m_pointedTab >= 0 && m_pointedTab < m_pages->count() &&
            m_pages->tabBar()->tabButton(m_pointedTab, QTabBar::RightSide) == m_closePan)
            m_pages->tabBar()->setTabButton(m_pointedTab, QTabBar::RightSide, nullptr);
        m_closePan->setParent(m_pages->tabBar());
    }
    m_pointedTab = -1;
}

void TForm1::pointTab(int index) {
    if (index == m_pointedTab)
        return;
    hideCloseButton();
    m_pointedTab = index;
    if (index < 0)
        return;
    m_pages->tabBar()->setToolTip(m_docs.at(index).path);
    if (m_docCloseButton) {
        m_pages->tabBar()->setTabButton(index, QTabBar::RightSide, m_closePan);
        m_closePan->show();
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    QTabBar *bar = m_pages ? m_pages->tabBar() : nullptr;
    if (watched == bar) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->buttons() & Qt::LeftButton)
                break; // a tab drag: no close button meanwhile
            pointTab(bar->tabAt(me->position().toPoint()));
            break;
        }
        case QEvent::Leave:
            hideCloseButton();
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton) {
                const int index = bar->tabAt(me->position().toPoint());
                if (index >= 0) {
                    m_pointedTab = index;
                    showTabMenu(me->globalPosition().toPoint());
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter && qobject_cast<CodeEditor *>(watched)) {
        hideCloseButton();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showTabMenu(const QPoint &globalPos) {
    const int target = m_pointedTab;
    if (target >= 0)
        Pages_SetActive(target);
    m_pointedTab = target;
    m_tabMenu->popup(globalPos);
}

void TForm1::showEditorMenu(CodeEditor *editor, const QPoint &pos) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Отмена"), QKeySequence(Qt::CTRL | Qt::Key_Z), editor,
                   [editor] { editor->undo(); });
    menu.addAction(QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_R), editor,
                   [editor] { editor->redo(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), this,
                   &TForm1::MM_Cut);
    menu.addAction(QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                   &TForm1::MM_Copy);
    menu.addAction(QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), this,
                   &TForm1::MM_Paste);
    menu.addAction(QStringLiteral("Выделить всё"), QKeySequence(Qt::CTRL | Qt::Key_A), editor,
                   [editor] { editor->selectAll(); });
    menu.addSeparator();
    if (StyleStructure *css = StyleStructure::of(this))
        menu.addMenu(css->styleClassMenu(&menu));
    menu.addAction(QStringLiteral("Сохранить выделенное в файл"), this, [this, editor] {
        const QString selected = editor->selectedText();
        if (selected.isEmpty())
            return;
        const QString target =
            runFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("Сохранение документа"),
                          saveFilters(), 0, QFileInfo(m_currentPath).absolutePath(), QString());
        if (target.isEmpty())
            return;
        QSaveFile file(target);
        const QByteArray bytes =
            encodings::encode(selected, m_currentEncoding, encodings::Unmappable::NumericReference);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            ShowMessage(QStringLiteral("Не удалось записать файл\r\n%1").arg(target),
                        QStringLiteral("[progtitle]"), this);
    });
    menu.addAction(QStringLiteral("Выбрать путь на диске ..."),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), this,
                   &TForm1::insertPathFromDialog);
    menu.exec(editor->mapToGlobal(pos));
}

void TForm1::updateFileMenu() {
    if (m_saveAction)
        m_saveAction->setEnabled(DocumentChanged(kCurrent));
    if (m_encodingGroup) {
        const auto actions = m_encodingGroup->actions();
        for (QAction *a : actions)
            a->setChecked(a->data().toInt() == m_currentEncoding);
    }
}

void TForm1::HELPLOG_Write(const QString &text, int icon, const QString &command) {
    if (m_services)
        m_services->messageLog()->write(text, icon, command);
}

void TForm1::reopenPreviousDocuments() {
    bool reopened = false;
    QString current;
    try {
        ZkvSelect(QStringLiteral("Program"));
        ZkvBeginBulk();
        const QString list = ZkvBulkRead(QStringLiteral("OPENED_DOCS"));
        current = ZkvBulkRead(QStringLiteral("REDACTING_DOC"));
        ZkvEndBulk();
        m_quietReopening = true;
        if (!list.isEmpty()) {
            for (const QString &p : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                if (QFileInfo::exists(p) && OpenFile(p))
                    reopened = true;
            ZkvSelect(QStringLiteral("Program"));
            ZkvDelete(QStringLiteral("OPENED_DOCS"));
        }
        if (!current.isEmpty() && m_docs.indexOf(current) >= 0)
            OpenFile(current);
        m_quietReopening = false;
    } catch (const JorvError &e) {
        ZkvEndBulk();
        m_quietReopening = false;
        addStartupProblem(e.message());
    }
    if (!m_commandLineFile.isEmpty()) {
        m_quietReopening = true;
        OpenFile(m_commandLineFile);
        m_quietReopening = false;
        return;
    }
    if (!reopened && m_docs.count() == 0)
        NewDocument();
    if (m_current)
        m_current->setFocus();
}

void TForm1::saveOpenDocumentList() {
    QString list;
    for (int i = 0; i < m_docs.count(); ++i)
        if (!m_docs.at(i).createdNew)
            list += m_docs.at(i).path + QStringLiteral("\r\n");
    ZkvSelect(QStringLiteral("Program"));
    ZkvWrite(QStringLiteral("OPENED_DOCS"), list);
    if (!CurrentIsNew() && !m_currentPath.isEmpty())
        ZkvWrite(QStringLiteral("REDACTING_DOC"), m_currentPath);
}
