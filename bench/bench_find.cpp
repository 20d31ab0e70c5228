// Find and replace: finding every occurrence of a word in the 100 MB page, replacing 10 000
// occurrences in the 10 MB page in the editor as one undo step, finding and replacing in a tree
// of 2 000 pages (200 MB), each beside grep on the same work; and the codecs beside iconv.
//
//   bench_find [inputs] [tree folder]
//
// The tree is made in the given folder (a temporary one by default) from the standard pages.

#include "benchsupport.h"
#include "editor/codeeditor.h"
#include "files/core/filelisting.h"
#include "files/core/filereplace.h"
#include "files/core/textsearch.h"
#include "files/findreplacedialog.h"
#include "foundation/encodings.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// An unreadable file gives an empty array, so a missing input shows up as zero counts and empty
// pages rather than as an error.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Wall time of a command. Its output is read, never sent to /dev/null: grep stops at the first
// match when it sees its output go there.
double commandSeconds(const QString &program, const QStringList &arguments,
                      QByteArray *out = nullptr) {
    // Each of the three runs waits without a timeout and reads the whole standard output after the
    // process ends. Only the first 80 bytes, trimmed, are kept for printing, which is enough for a
    // count.
    return benchsupport::bestSeconds(3, [&] {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(-1);
        const QByteArray output = p.readAllStandardOutput();
        if (out)
            *out = output.left(80).trimmed();
    });
}

// The ratio is the program's time over the other's, so 0.5 s against 0.25 s prints 2.00, meaning
// the program took twice as long. A non-positive other time prints 0 instead of dividing.
void row(const char *what, double program, double other, const char *otherName) {
    std::printf("%-58s %8.3f s  %s %8.3f s  ratio %5.2f\n", what, program, otherName, other,
                other > 0 ? program / other : 0.0);
}

// 2 000 pages of about 100 KB, half UTF-8 and half Windows-1251, cut from the 100 MB pages at
// line breaks so that every page is whole text.
QStringList makeTree(const QString &inputs, const QString &folder) {
    // Even-numbered pages come from the UTF-8 page and odd-numbered ones from the Windows-1251
    // page. Each source keeps its own cursor, so each advances through its own text.
    const QByteArray utf8 = readAll(inputs + QStringLiteral("/page-100M.utf8.html"));
    const QByteArray cp = readAll(inputs + QStringLiteral("/page-100M.cp1251.html"));
    QStringList files;
    qsizetype atU = 0, atC = 0;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray &source = i % 2 ? cp : utf8;
        qsizetype &at = i % 2 ? atC : atU;
        // The first line break at least 100 KB past the cursor ends the page. The page runs from
        // the cursor through that break inclusive, so every page is a little over 100 KB and ends
        // with a line break.
        qsizetype end = source.indexOf('\n', at + 100 * 1024);
        // When no break is left in the source, its cursor goes back to the start, so pages begin
        // to repeat once a source is used up. An empty source gives -1 again and writes empty
        // pages.
        if (end < 0) {
            at = 0;
            end = source.indexOf('\n', 100 * 1024);
        }
        // Pages go 100 to a folder, d0 to d19; for example page 250 is written as d2/p250.html.
        const QString sub = QStringLiteral("%1/d%2").arg(folder).arg(i / 100);
        QDir().mkpath(sub);
        const QString path = QStringLiteral("%1/p%2.html").arg(sub).arg(i);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(source.mid(at, end + 1 - at));
        // Moving past the break makes the next page of this source start at the beginning of a
        // line.
        at = end + 1;
        // The path is listed even when the write failed, so later loops still visit it.
        files << path;
    }
    return files;
}

} // namespace

int main(int argc, char **argv) {
    // A QApplication, not a core application, is needed because the editor used below is a widget.
    QApplication app(argc, argv);
    const QString inputs = benchsupport::findInputs(app.arguments());
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "No inputs: run make_inputs.py first.\n");
        return 1;
    }
    const QString big = inputs + QStringLiteral("/page-100M.utf8.html");
    const QString word = QStringLiteral("редактор");

    // ---- Finding in one page ----
    const QString text100 = encodings::decodeDocument(readAll(big));
    qsizetype found = 0;
    const double findExact =
        benchsupport::bestSeconds(3, [&] { found = textsearch::count(text100, word, true); });
    QByteArray grepCount;
    const double grepExact =
        commandSeconds(QStringLiteral("grep"), {QStringLiteral("-c"), word, big}, &grepCount);
    std::printf("100 MB page: %lld occurrences of the word; grep -c: %s lines\n", qlonglong(found),
                grepCount.constData());
    row("find every occurrence, exact case (in memory)", findExact, grepExact, "grep -c ");
    const double findCase =
        benchsupport::bestSeconds(3, [&] { found = textsearch::count(text100, word, false); });
    const double grepCase =
        commandSeconds(QStringLiteral("grep"), {QStringLiteral("-ci"), word, big}, nullptr);
    row("find every occurrence, case ignored (in memory)", findCase, grepCase, "grep -ci");
    // A single run is taken because each run reads and decodes the whole 100 MB page from disk.
    const double readFind = benchsupport::bestSeconds(
        1, [&] { found = textsearch::count(encodings::decodeDocument(readAll(big)), word, true); });
    row("read, decode and find, exact case", readFind, grepExact, "grep -c ");
    qsizetype foundInBytes = 0;
    // The raw bytes are searched without decoding them first. The count is compared below with the
    // decoded search, to show whether both ways agree.
    const double readFindBytes = benchsupport::bestSeconds(
        1, [&] { foundInBytes = filereplace::countInBytes(readAll(big), word, true); });
    row("read and find in the bytes, exact case", readFindBytes, grepExact, "grep -c ");
    std::printf("  the same count both ways: %s\n", found == foundInBytes ? "yes" : "no");

    // ---- Replacing 10 000 occurrences in the 10 MB page, in the editor ----
    {
        // The page is normalized before it goes into the editor, so the comparison after the undo
        // uses the same line breaks.
        const QString text10 = CodeEditor::normalizeLineBreaks(
            encodings::decodeDocument(readAll(inputs + QStringLiteral("/page-10M.utf8.html"))));
        // The word of the page whose count is nearest 10 000.
        QString target;
        // A best of -1 means no candidate has been counted yet, so the first one is always taken.
        // Of the counts 9 000 and 11 500, 9 000 wins, being 1 000 away against 1 500; ties keep
        // the earlier word.
        qsizetype best = -1;
        for (const QString &candidate :
             {QStringLiteral("<td>"), QStringLiteral("class="), QStringLiteral("<p>"),
              QStringLiteral("</li>"), QStringLiteral("страница"), QStringLiteral("<tr"),
              QStringLiteral("href"), QStringLiteral("<div")}) {
            const qsizetype n = textsearch::count(text10, candidate, true);
            if (best < 0 || qAbs(n - 10000) < qAbs(best - 10000)) {
                best = n;
                target = candidate;
            }
        }
        CodeEditor editor;
        editor.resize(800, 600);
        // The starting value is huge so that the first run always sets the minimum.
        double seconds = 1e30;
        for (int run = 0; run < 3; ++run) {
            // Resetting the document on each run makes every run replace the same occurrences. The
            // timing covers building the replaced text and putting it into the editor.
            editor.setDocumentText(text10);
            QElapsedTimer timer;
            timer.start();
            const textsearch::Replaced replaced =
                textsearch::replaceAll(editor.text(), target, QStringLiteral("[замена]"), false);
            FindReplaceDialog::replaceWholeText(&editor, replaced.text);
            seconds = std::min(seconds, double(timer.nsecsElapsed()) / 1e9);
        }
        // The undo comes after the last of the three runs. The check that one undo restores the
        // page shows the whole replacement was a single undo step.
        editor.undo();
        std::printf("10 MB page: %lld replacements of \"%s\" in the editor, one undo step: "
                    "%.3f s (undo gives the page back: %s)\n",
                    qlonglong(best), qPrintable(target), seconds,
                    editor.text() == text10 ? "yes" : "no");
    }

    // ---- Finding and replacing in a tree of 2 000 pages ----
    QTemporaryDir scratch;
    // A second argument names the folder for the tree. Otherwise the temporary folder is used, and
    // it is removed when scratch goes out of scope.
    const QString tree = app.arguments().size() > 2 ? app.arguments().at(2) : scratch.path();
    const QStringList files = makeTree(inputs, tree);
    // Sizes are read back from disk, so a page whose write failed adds nothing.
    qint64 bytes = 0;
    for (const QString &f : files)
        bytes += QFileInfo(f).size();
    const QString rare = QStringLiteral("Новосибирск!");
    int withWord = 0;
    // find gives a position or a negative value, and the comparison turns that into 1 or 0, so the
    // sum is the number of files holding the word.
    const double filesFind = benchsupport::bestSeconds(3, [&] {
        withWord = 0;
        for (const QString &f : files)
            withWord += textsearch::find(encodings::decodeDocument(readAll(f)), rare, 0, true) >= 0;
    });
    int withWordInBytes = 0;
    // Here the bytes are searched as read, without decoding, for comparison with the decoding loop
    // above.
    const double filesFindBytes = benchsupport::bestSeconds(3, [&] {
        withWordInBytes = 0;
        for (const QString &f : files)
            withWordInBytes += filereplace::containsInBytes(readAll(f), rare, true);
    });
    // Where the time of the files run goes: reading alone, then reading and detecting.
    qint64 readBytes = 0;
    // Reading alone and reading plus detection are timed on their own, to split the time of the
    // find loops.
    const double filesRead = benchsupport::bestSeconds(3, [&] {
        readBytes = 0;
        for (const QString &f : files)
            readBytes += readAll(f).size();
    });
    int detectedUtf8 = 0;
    const double filesDetect = benchsupport::bestSeconds(3, [&] {
        detectedUtf8 = 0;
        for (const QString &f : files)
            detectedUtf8 += encodings::detect(readAll(f)) == encodings::Utf8;
    });
    int withWordIgnoringCase = 0;
    const double filesFindCase = benchsupport::bestSeconds(3, [&] {
        withWordIgnoringCase = 0;
        for (const QString &f : files)
            withWordIgnoringCase += filereplace::containsInBytes(readAll(f), rare, false);
    });
    QByteArray grepFiles;
    // The shell is needed for the pipe: grep -rl lists each file that matches and wc -l counts
    // them. The word and the folder are put inside single quotes in the command.
    const double grepTree = commandSeconds(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("grep -rl '%1' '%2' | wc -l").arg(rare, tree)},
        &grepFiles);
    // grep matches the word's UTF-8 bytes, so it cannot find it in the Windows-1251 pages, which
    // is why its count covers only half the tree.
    std::printf("tree: %lld files, %.0f MB; \"%s\" in %d files (grep -rl: %s; grep reads "
                "only the UTF-8 half)\n",
                qlonglong(files.size()), bytes / 1048576.0, qPrintable(rare), withWord,
                grepFiles.constData());
    row("find in files (read, decode, search)", filesFind, grepTree, "grep -rl");
    row("  of which reading the files", filesRead, grepTree, "grep -rl");
    row("  of which reading and detecting the encoding", filesDetect, grepTree, "grep -rl");
    row("find in files (read, search the bytes)", filesFindBytes, grepTree, "grep -rl");
    row("find in files, case ignored (bytes where exact)", filesFindCase, grepTree, "grep -rl");
    std::printf("  files found by the bytes: %d exact case, %d case ignored (decoding: %d); "
                "%d files in UTF-8, %.0f MB read\n",
                withWordInBytes, withWordIgnoringCase, withWord, detectedUtf8,
                readBytes / 1048576.0);
    // A single run is taken because the replacement removes the word from the files, so a second
    // run would have nothing to replace. It comes after all the find runs for the same reason.
    const double filesReplace = benchsupport::bestSeconds(1, [&] {
        for (const QString &f : files)
            filereplace::replaceInFile(f, rare, QStringLiteral("Омск!"), true);
    });
    row("replace in files (each rewritten in its encoding)", filesReplace, grepTree, "grep -rl");

    // ---- The file panel's list of a folder of 10 000 files ----
    {
        // This folder is always under the temporary folder, even when a folder for the tree was
        // given.
        const QString folder = scratch.filePath(QStringLiteral("big-folder"));
        QDir().mkpath(folder);
        // The five extensions cycle, so each takes 2 000 of the 10 000 files.
        const char *const kinds[] = {"html", "css", "js", "png", "txt"};
        for (int i = 0; i < 10000; ++i) {
            QFile f(
                QStringLiteral("%1/file%2.%3").arg(folder).arg(i).arg(QLatin1String(kinds[i % 5])));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        qsizetype listed = 0;
        // Only the first two entries of the filter list are timed, each listed in order of type
        // and printed with its caption.
        for (int filter : {0, 1}) {
            const double seconds = benchsupport::bestSeconds(3, [&] {
                listed = filelisting::listFolder(folder, filelisting::filters().at(filter).masks,
                                                 filelisting::Order::Type)
                             .size();
            });
            std::printf(
                "folder of 10 000 files, filter \"%s\", order by type: %lld listed in %.3f s\n",
                qPrintable(filelisting::filters().at(filter).caption), qlonglong(listed), seconds);
        }
    }

    // ---- Codecs on the 10 MB page ----
    const QString page10 = inputs + QStringLiteral("/page-10M.cp1251.html");
    // The Windows-1251 page is re-encoded and written out, so iconv has a KOI8-R file holding the
    // same bytes the program converts. Characters KOI8-R lacks become numeric references.
    const QByteArray cp = readAll(page10);
    const QString cpText = encodings::decode(cp, encodings::Windows1251);
    const QByteArray koi =
        encodings::encode(cpText, encodings::Koi8R, encodings::Unmappable::NumericReference);
    const QString koiPath = scratch.filePath(QStringLiteral("page.koi8r"));
    {
        QFile f(koiPath);
        if (f.open(QIODevice::WriteOnly))
            f.write(koi);
    }
    // The standard UTF-8 page: a text the program converts is no fair input for iconv.
    const QString utfPath = inputs + QStringLiteral("/page-10M.utf8.html");
    const QByteArray utf = readAll(utfPath);
    // The program's side converts bytes already in memory, best of five, and its output is
    // discarded. iconv reads the file from disk, so file must hold the same bytes as in.
    const auto codec = [&](const char *what, const QByteArray &in, int from, int to,
                           const char *fromName, const char *toName, const QString &file) {
        const double program = benchsupport::bestSeconds(5, [&] {
            const QByteArray out = encodings::encode(encodings::decode(in, from), to,
                                                     encodings::Unmappable::NumericReference);
            Q_UNUSED(out);
        });
        // -c: iconv drops the characters the target lacks instead of stopping at the first.
        // -c: iconv drops the characters the target lacks instead of stopping at the first.
        const double iconv = commandSeconds(QStringLiteral("iconv"),
                                            {QStringLiteral("-c"), QStringLiteral("-f"),
                                             QString::fromLatin1(fromName), QStringLiteral("-t"),
                                             QString::fromLatin1(toName), file});
        row(what, program, iconv, "iconv   ");
    };
    std::printf("codecs, 10 MB page (%.1f MB in Windows-1251):\n", cp.size() / 1048576.0);
    // The Windows-1251 bytes and the file given to iconv are the same page.
    codec("Windows-1251 to UTF-8", cp, encodings::Windows1251, encodings::Utf8, "CP1251", "UTF-8",
          page10);
    codec("UTF-8 to Windows-1251", utf, encodings::Utf8, encodings::Windows1251, "UTF-8", "CP1251",
          utfPath);
    codec("KOI8-R to UTF-8", koi, encodings::Koi8R, encodings::Utf8, "KOI8-R", "UTF-8", koiPath);
    codec("UTF-8 to KOI8-R", utf, encodings::Utf8, encodings::Koi8R, "UTF-8", "KOI8-R", utfPath);
    return 0;
}
