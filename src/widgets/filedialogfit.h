#pragma once

class QFileDialog;

// Sizes the program's own (non-native) file dialogs so that nothing in them is cut: the
// size, type and date columns as wide as their contents and captions (Russian ones are
// longer than the English the dialog is laid out for), the name column taking the rest, and
// a side list wide enough for its places.
void fitFileDialog(QFileDialog &dialog);
