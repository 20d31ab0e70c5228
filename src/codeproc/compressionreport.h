#pragma once

#include <QString>

// What the compressors tell their caller: the text and how much smaller it got.
struct Compression {
    QString text;
    // The saving in per cent, 100 - (new length / old length * 100), right-aligned in eight
    // characters with two decimals; "---" for an empty input.
    QString report;

    static QString reportFor(qsizetype oldLength, qsizetype newLength);
};
