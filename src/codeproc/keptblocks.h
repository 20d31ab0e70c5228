#pragma once

#include <QList>
#include <QStringView>
#include <vector>

// The parts of an HTML text that whole-text rewrites leave exactly as they are: comments and
// the elements script, style, pre and textarea, from the "<" of the opening tag to the ">" of
// the closing one. Changing a line break or a blank in there changes what the page does or
// shows. Any text is accepted; one pass, linear in the text.
namespace keptblocks {

struct Range {
    qsizetype start = 0;
    qsizetype end = 0;   // just past the block
    bool closed = false; // false when the text ended before the block did
};

// The end of the block that starts at pos, or -1 when none does there.
qsizetype blockEnd(QStringView text, qsizetype pos, bool *closed = nullptr);

// Every block, in order; blocks inside blocks are part of the outer one.
QList<Range> find(QStringView text);

// One flag per character of text: whether it lies inside a block. Empty when there is no
// block at all, so that callers can skip the look-up.
std::vector<bool> mask(const QList<Range> &blocks, qsizetype textLength);

} // namespace keptblocks
