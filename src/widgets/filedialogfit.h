#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// Sizes the program's own (non-native) file dialogs so that nothing in them is cut: the
// size, type and date columns as wide as their contents and captions (Russian ones are
// longer than the English the dialog is laid out for), the name column taking the rest, and
// a side list wide enough for its places.
void fitFileDialog(QFileDialog &dialog);

// The program's file dialogs, fitted as above: one existing file, several, or a name to save
// under (an existing one asked about first). Empty when the user cancelled.
QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter);
QStringList chooseFilesToOpen(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter);
QString chooseFileToSave(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter);
