#pragma once

#include "settings/core/highlighterscheme.h"

#include <QList>
#include <QString>

// The user's highlighter colours, shared by every editor: read from HTMLSynt.ini and
// CSSSynt.ini at start and laid over the built-in colours whenever an editor's look is set.
namespace highlighterstyles {

// Reads both files from folder and makes every editor use them from now on.
void load(const QString &folder);

// The scheme in use for "html" or "css".
HighlighterScheme &scheme(const QString &highlighter);

// The editor component's styles that make up a kind, and the kind a style belongs to
// (empty for none). "php" uses the "html" kinds.
QList<int> stylesOf(const QString &highlighter, const QString &kind);
QString kindOfStyle(const QString &highlighter, int style);

// Sets the look of every open editor again, so that a changed scheme shows at once.
void refreshEditors();

} // namespace highlighterstyles
