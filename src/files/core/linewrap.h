#pragma once

#include <QString>
#include <QStringView>

// Wrapping lines in code: a text put before and after each line of a block, with a running
// number, lines skipped or chosen by simple tests on their upper-case form.
namespace linewrap {

struct Tests {
    QString begins;
    QString contains;
    QString ends;
    bool all = true; // every used test must hold; otherwise any one is enough
};

struct Options {
    QString before; // "[n]" stands for the counter; line breaks become CR LF
    QString after;
    bool skipBlank = true;    // blank after trimming
    bool skipComments = true; // the trimmed line begins with "<!--"
    Tests apply;              // lines to wrap; with no test used: every line when all, else none
    Tests skip;               // lines to leave; with no test used: none
    qint64 start = 1;
};

struct Result {
    QString text;
    qsizetype wrapped = 0;
};

// The block with its lines wrapped, joined by CR LF. A final line break of the block ends
// its last line and is kept; the empty text after it is no line.
Result wrap(QStringView block, const Options &options);

} // namespace linewrap
