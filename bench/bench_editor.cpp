// Opening, jumping and typing in the code editor with large pages.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-x/bench/bench_editor [dir]

#include "benchsupport.h"
#include "editor/codeeditor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

// Peak and current resident size in MiB, from /proc/self/status.
// Starts a new peak measurement (Linux resets VmHWM when "5" is written to clear_refs).
bool resetPeak() {
    // Returning freed heap to the system first lowers the resident size, so the new peak starts
    // from what is really in use rather than from memory kept from earlier pages.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // False when clear_refs cannot be opened or written; main then warns that the peaks cover the
    // whole run.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Reads the elapsed time without stopping the timer, so the same timer can go on to measure a
// total.
double ms(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

const char *verdict(bool ok) {
    return ok ? "ok" : "MISSED";
}

// The editor has no parent, so the unique_ptr owns it; it is sized, shown and given its events
// before any timing, so the first measured paint is not also the first layout.
std::unique_ptr<CodeEditor> newEditor() {
    auto editor = std::make_unique<CodeEditor>();
    editor->resize(1000, 700);
    editor->show();
    QApplication::processEvents();
    return editor;
}

// All fields stay 0 when the page cannot be opened.
struct OpenResult {
    double readMs = 0, normalizeMs = 0, loadMs = 0, paintMs = 0, totalMs = 0, peakMiB = 0;
};

// Opens a page the way the program does: read, decode, normalise, load, show.
OpenResult openPage(CodeEditor &editor, const QString &path) {
    OpenResult r;
    // The result is ignored here; main checks once whether resetting works.
    resetPeak();
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    QString decoded;
    {
        // The file sits in its own scope so it is closed before normalisation is timed; UTF-8
        // decoding counts as reading.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return r;
        decoded = QString::fromUtf8(file.readAll());
    }
    r.readMs = ms(step);
    step.restart();
    bool hadCrLf = false;
    QString text = CodeEditor::normalizeLineBreaks(decoded, &hadCrLf);
    // Releasing the decoded text before loading keeps it from adding to the peak next to the
    // normalised copy.
    decoded = QString();
    r.normalizeMs = ms(step);
    step.restart();
    // The highlighter is chosen from the path before the text arrives, so its setup is part of the
    // load time.
    editor.setHighlightType(QStringLiteral("auto"), path);
    editor.setDocumentText(text);
    text = QString();
    r.loadMs = ms(step);
    step.restart();
    // repaint draws at once; the events processed after it are counted in the paint time too.
    editor.viewport()->repaint();
    QApplication::processEvents();
    r.paintMs = ms(step);
    r.totalMs = ms(total);
    // The peak since resetPeak, covering read, normalisation, load and paint.
    r.peakMiB = benchsupport::statusMiB("VmHWM:");
    return r;
}

// Keeping the first keystroke apart lets main give a ratio for the keys after it.
struct Typing {
    double firstMs = 0; // the first keystroke moves the component's gap to the caret
    double totalMs = 0; // all 200
};

// 200 one-character insertions at the caret, in the middle of the text.
Typing typeChars(CodeEditor &editor, bool paintEach) {
    editor.setCaret(editor.textLength() / 2);
    // Painting before the timer starts keeps a pending paint out of the first keystroke's time.
    editor.viewport()->repaint();
    // A Cyrillic letter: one UTF-16 unit, two bytes in UTF-8.
    const QString key = QStringLiteral("ж");
    Typing t;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 200; ++i) {
        editor.replaceSelection(key);
        if (paintEach)
            editor.viewport()->repaint();
        // Taken after the first insertion, and after its repaint when paintEach is set.
        if (i == 0)
            t.firstMs = ms(timer);
    }
    t.totalMs = ms(timer);
    return t;
}

} // namespace

int main(int argc, char **argv) {
    // Set before QApplication is built, because the platform is chosen then; a value already in
    // the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::findInputs(app.arguments());
    if (dir.isEmpty()) {
        std::fprintf(stderr, "No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and "
                             "pass <dir>.\n");
        return 2;
    }
    std::printf("inputs: %s\n", qPrintable(dir));
    // Called once here only to find out whether peaks can be reset on this system.
    const bool peakResets = resetPeak();
    if (!peakResets)
        std::printf("note: peak RSS cannot be reset here; peaks are for the whole run\n");

    {
        // The scope destroys the editor once the baseline is printed.
        auto editor = newEditor();
        std::printf("baseline (application and one empty editor): RSS %.0f MiB\n\n",
                    benchsupport::statusMiB("VmRSS:"));
    }

    std::printf("%-22s %8s %8s %8s %8s %9s %10s  %s\n", "open page", "read ms", "norm ms",
                "load ms", "paint ms", "total ms", "peak MiB", "goal");
    struct Size {
        const char *label;
        double goalMs;
        double goalMiB;
    };
    // A goal of 0 means none; the 1 MB row prints "-".
    const Size sizes[] = {{"1M", 0, 0}, {"10M", 500, 120}, {"100M", 1000, 350}};
    std::unique_ptr<CodeEditor> big;
    for (const Size &size : sizes) {
        // The previous page's editor is destroyed before the next one is made, so its memory is
        // not part of the next peak; after the loop big holds the last page, 100 MB.
        big.reset();
        auto editor = newEditor();
        const QString path = dir + QStringLiteral("/page-%1.utf8.html").arg(size.label);
        const OpenResult r = openPage(*editor, path);
        QString goal = QStringLiteral("-");
        // ok only when both the time and the peak memory are within the goal.
        if (size.goalMs > 0)
            goal = QStringLiteral("<= %1 s / %2 MiB: %3")
                       .arg(size.goalMs / 1000)
                       .arg(size.goalMiB)
                       .arg(QLatin1String(
                           verdict(r.totalMs <= size.goalMs && r.peakMiB <= size.goalMiB)));
        std::printf("page-%-17s %8.0f %8.0f %8.0f %8.0f %9.0f %10.0f  %s\n",
                    qPrintable(size.label + QStringLiteral(".utf8.html")), r.readMs, r.normalizeMs,
                    r.loadMs, r.paintMs, r.totalMs, r.peakMiB, qPrintable(goal));
        std::printf("%22s lines %d, characters %lld, highlighter %s\n", "", editor->lineCount(),
                    (long long)editor->textLength(), qPrintable(editor->highlighter()));
        big = std::move(editor);
    }

    // big holds the 100 MB page.
    QElapsedTimer timer;
    timer.start();
    big->setCaret(big->textLength());
    big->ensureCursorVisible();
    big->viewport()->repaint();
    const double jumpMs = ms(timer);
    std::printf("\njump to the end of 100 MB: %.1f ms (caret line %d)  goal <= 100 ms: %s\n",
                jumpMs, big->caretLine(), verdict(jumpMs <= 100));

    // Word wrap stays available for large documents; the component wraps what is shown
    // first and the rest when idle.
    timer.restart();
    big->setWordWrap(true);
    big->viewport()->repaint();
    const double wrapMs = ms(timer);
    timer.restart();
    big->setCaret(0);
    big->viewport()->repaint();
    const double wrapStartMs = ms(timer);
    timer.restart();
    big->setCaret(big->textLength());
    big->viewport()->repaint();
    std::printf("word wrap on the 100 MB page: switching on %.0f ms, jump to the start %.0f ms, "
                "back to the end %.0f ms\n",
                wrapMs, wrapStartMs, ms(timer));
    // Wrap goes off again so that the string copy and the later figures are measured without it.
    big->setWordWrap(false);

    timer.restart();
    const QString whole = big->text();
    std::printf("whole text of 100 MB as a string: %.0f ms (%lld characters)\n", ms(timer),
                (long long)whole.size());
    // Frees the 100 MB page before the typing tests.
    big.reset();

    // Typing: a 10 KB and a 10 MB document, both highlighted as HTML.
    QString tenMB;
    {
        QFile file(dir + QStringLiteral("/page-10M.utf8.html"));
        if (file.open(QIODevice::ReadOnly))
            tenMB = QString::fromUtf8(file.readAll());
    }
    // 5120 UTF-16 units; at two UTF-8 bytes per Cyrillic letter that is about 10 KB. If the cut
    // falls inside a surrogate pair, it moves one unit on so the pair stays whole.
    qsizetype cut = 10 * 1024 / 2; // about 10 KB of UTF-8 with Cyrillic text
    if (tenMB.at(cut - 1).isHighSurrogate())
        ++cut;
    // The closing tags end the truncated start of the page.
    const QString tenKB = tenMB.left(cut) + QStringLiteral("\r\n</body></html>\r\n");

    auto small = newEditor();
    small->setHighlightType(QStringLiteral("auto"), QStringLiteral("small.html"));
    small->setDocumentText(tenKB);
    auto large = newEditor();
    large->setHighlightType(QStringLiteral("auto"), QStringLiteral("large.html"));
    large->setDocumentText(tenMB);
    tenMB = QString();

    timer.restart();
    large->setHighlightType(QStringLiteral("css"), QString());
    const double toCssMs = ms(timer);
    timer.restart();
    // Switched back so that the typing below is highlighted as HTML again.
    large->setHighlightType(QStringLiteral("auto"), QStringLiteral("large.html"));
    std::printf("\nchanging the highlighter of the loaded 10 MB page: to CSS %.0f ms, back to "
                "HTML %.0f ms\n",
                toCssMs, ms(timer));

    const Typing smallTyping = typeChars(*small, false);
    const Typing largeTyping = typeChars(*large, false);
    // For example, 30 ms for 10 MB against 25 ms for 10 KB gives 1.20, within the 1.5 goal.
    const double ratio = largeTyping.totalMs / smallTyping.totalMs;
    const double steadyRatio =
        (largeTyping.totalMs - largeTyping.firstMs) / (smallTyping.totalMs - smallTyping.firstMs);
    std::printf("\n200 keystrokes (replaceSelection of one character in mid-text):\n");
    std::printf("  10 KB document: %.1f ms (first %.2f ms)\n", smallTyping.totalMs,
                smallTyping.firstMs);
    std::printf("  10 MB document: %.1f ms (first %.2f ms)   goal <= 200 ms: %s\n",
                largeTyping.totalMs, largeTyping.firstMs, verdict(largeTyping.totalMs <= 200));
    std::printf("  ratio 10 MB / 10 KB: %.2f with the first keystroke, %.2f for the 199 after it"
                "   goal <= 1.5: %s / %s\n",
                ratio, steadyRatio, verdict(ratio <= 1.5), verdict(steadyRatio <= 1.5));
    // These runs type into the already changed documents; typeChars puts the caret back in the
    // middle of the new length.
    const Typing smallPainted = typeChars(*small, true);
    const Typing largePainted = typeChars(*large, true);
    std::printf("  with a repaint after each: 10 KB %.1f ms, 10 MB %.1f ms (ratio %.2f)\n",
                smallPainted.totalMs, largePainted.totalMs,
                largePainted.totalMs / smallPainted.totalMs);
    return 0;
}
