// Typing in the main window with the editors' key and mouse handling active: 200 keystrokes
// (letters, quotes, Enter, Backspace) as key press and release events, in a 10 KB and a 10 MB
// page, with the bracket highlight on; beside the same keys with the handling taken away. Both
// pages have style elements and style attributes, whose CSS the editors colour; the keys are
// typed once more with that painter switched off, for comparison.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-x/bench/bench_editorinput [dir]

#include "benchsupport.h"
#include "editor/codeeditor.h"
#include "editor/embeddedcsspainter.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "workspace/documentmanager.h"
#include "workspace/editorinput.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

namespace {

struct Key {
    Qt::Key key;
    const char16_t *text;
};

// Letters, both quotes, Enter and Backspace, in a cycle of ten.
const Key kCycle[] = {
    {Qt::Key_A, u"a"},          {Qt::Key_B, u"b"}, {Qt::Key_QuoteDbl, u"\""}, {Qt::Key_C, u"c"},
    {Qt::Key_Apostrophe, u"'"}, {Qt::Key_D, u"d"}, {Qt::Key_Return, u"\r"},   {Qt::Key_E, u"e"},
    {Qt::Key_Backspace, u"\b"}, {Qt::Key_F, u"f"}};

// Milliseconds for 200 keys at the middle of the text; with paint, events are processed and the
// viewport is drawn after each key, which on a loaded machine costs far more than the keys.
double type200(CodeEditor *editor, bool paint) {
    editor->setFocus();
    editor->setCaret(editor->textLength() / 2);
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
    const qsizetype lengthBefore = editor->textLength();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 200; ++i) {
        const Key &key = kCycle[i % 10];
        const QString text = QString::fromUtf16(key.text);
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &release);
        if (paint) {
            QCoreApplication::processEvents();
            editor->viewport()->repaint();
        } else {
            // Without drawing: the editor's change notice, and the update notice it sends as
            // it draws, on which the bracket highlight is worked out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            emit editor->SCN_UPDATEUI(QsciScintillaBase::SC_UPDATE_CONTENT |
                                      QsciScintillaBase::SC_UPDATE_SELECTION);
        }
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    // Each cycle of ten keys types eight characters and a line break (two) and takes one back.
    if (editor->textLength() - lengthBefore != 180)
        std::fprintf(stderr, "the keys did not type as expected: %lld characters added\n",
                     (long long)(editor->textLength() - lengthBefore));
    return elapsed;
}

CodeEditor *open(MainWindow &form, const QString &path) {
    if (!form.openFile(path))
        return nullptr;
    QCoreApplication::processEvents();
    return form.currentEditor();
}

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::findInputs(app.arguments());
    if (dir.isEmpty()) {
        std::fprintf(stderr, "No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and "
                             "pass <dir>.\n");
        return 2;
    }
    QTemporaryDir home;
    programfolder::setPath(home.path());
    programfolder::fillDefaults(home.path());
    // No preview panel: it would time the browser engine and leave its temp_ copy of
    // the input page beside it, which the next run would have to ask about.
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("BRPANEL"), QStringLiteral("0"));

    // The 10 KB page: the start of the 10 MB one, closed off.
    QString tenKB;
    {
        QFile file(dir + QStringLiteral("/page-10M.utf8.html"));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        tenKB = QString::fromUtf8(file.read(20 * 1024));
        tenKB = tenKB.left(10 * 1024 / 2) + QStringLiteral("\r\n</body></html>\r\n");
    }
    const QString smallPath = home.filePath(QStringLiteral("small.html"));
    {
        QFile out(smallPath);
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write(tenKB.toUtf8());
    }

    MainWindow form;
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    ProgramSettings::instance()->setFlag(QStringLiteral("SCOBLIGHT"), true);
    ProgramSettings::instance()->setFlag(QStringLiteral("2QUOTES"), true);
    CodeEditor *small = open(form, smallPath);
    CodeEditor *large = open(form, dir + QStringLiteral("/page-10M.utf8.html"));
    if (!small || !large)
        return 2;
    const auto run = [&form](CodeEditor *editor, bool paint) {
        form.documents().setCurrentTab(form.documentTabs()->indexOf(editor));
        QCoreApplication::processEvents();
        return type200(editor, paint);
    };

    std::printf("200 keystrokes (letters, quotes, Enter, Backspace) through the main window\n");
    for (CodeEditor *editor : {small, large})
        if (!editor->embeddedCssPainter())
            std::fprintf(stderr, "an editor of a page has no painter of embedded CSS\n");
    // The best of five runs each, as the machine is shared: 10 KB and 10 MB in ms.
    const auto bestOfFive = [&run, small, large](bool paint) {
        double smallMs = 1e30, largeMs = 1e30;
        for (int r = 0; r < 5; ++r) {
            smallMs = std::min(smallMs, run(small, paint));
            largeMs = std::min(largeMs, run(large, paint));
        }
        return std::pair{smallMs, largeMs};
    };
    for (bool paint : {false, true}) {
        const auto [smallMs, largeMs] = bestOfFive(paint);
        std::printf("  handling on, %s: 10 KB %.1f ms, 10 MB %.1f ms, ratio %.2f   goal < 200 ms "
                    "and <= 1.5: %s\n",
                    paint ? "repaint after each key" : "no repaint", smallMs, largeMs,
                    largeMs / smallMs, largeMs < 200 && largeMs / smallMs <= 1.5 ? "ok" : "MISSED");
    }
    // The same keys without the painter of the embedded CSS.
    for (CodeEditor *editor : {small, large})
        if (EmbeddedCssPainter *painter = editor->embeddedCssPainter())
            painter->setEnabled(false);
    for (bool paint : {false, true}) {
        const auto [smallMs, largeMs] = bestOfFive(paint);
        std::printf("  handling on, embedded CSS not coloured, %s: 10 KB %.1f ms, 10 MB %.1f ms, "
                    "ratio %.2f\n",
                    paint ? "repaint after each key" : "no repaint", smallMs, largeMs,
                    largeMs / smallMs);
    }
    for (CodeEditor *editor : {small, large})
        if (EmbeddedCssPainter *painter = editor->embeddedCssPainter())
            painter->setEnabled(true);
    // The worst case of the highlight: a bracket whose match is 20 MB away, or missing.
    {
        QFile file(dir + QStringLiteral("/page-10M.utf8.html"));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        QByteArray page = file.readAll();
        page.replace('[', ' ').replace(']', ' ');
        const QString path = home.filePath(QStringLiteral("twenty.html"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write("[");
        out.write(page);
        out.write(page.left(page.size() - 200 * 1024));
        out.write("]");
        out.close();
        CodeEditor *twenty = open(form, path);
        if (!twenty)
            return 2;
        const double matchedMs =
            benchsupport::bestSeconds(5,
                                      [twenty] {
                                          twenty->setCaret(1);
                                          twenty->setCaret(0);
                                          emit twenty->SCN_UPDATEUI(
                                              QsciScintillaBase::SC_UPDATE_SELECTION);
                                      }) *
            1000;
        twenty->setSelection(twenty->textLength() - 1, 1);
        twenty->replaceSelection(QString());
        const double unmatchedMs =
            benchsupport::bestSeconds(5,
                                      [twenty] {
                                          twenty->setCaret(1);
                                          twenty->setCaret(0);
                                          emit twenty->SCN_UPDATEUI(
                                              QsciScintillaBase::SC_UPDATE_SELECTION);
                                      }) *
            1000;
        std::printf("  bracket highlight at the start of a %.1f MB page: match at the end %.1f ms, "
                    "no match %.1f ms\n",
                    double(2 * page.size() - 200 * 1024) / 1048576, matchedMs, unmatchedMs);
        twenty->setModified(false);
    }

    // The same with the handling taken away, for comparison.
    if (EditorInput *input = EditorInput::of(form.featureContext()))
        qApp->removeEventFilter(input);
    ProgramSettings::instance()->setFlag(QStringLiteral("SCOBLIGHT"), false);
    for (bool paint : {false, true}) {
        double smallMs = 1e30, largeMs = 1e30;
        for (int r = 0; r < 5; ++r) {
            smallMs = std::min(smallMs, run(small, paint));
            largeMs = std::min(largeMs, run(large, paint));
        }
        std::printf("  handling off, %s: 10 KB %.1f ms, 10 MB %.1f ms, ratio %.2f\n",
                    paint ? "repaint after each key" : "no repaint", smallMs, largeMs,
                    largeMs / smallMs);
    }
    for (int i = 0; i < form.documentTabs()->count(); ++i)
        if (CodeEditor *editor = form.documents().editorAt(i))
            editor->setModified(false);
    return 0;
}
