#pragma once

#include "codeproc/classcollector.h"

#include <QString>
#include <QStringList>

class MainWindow;

// The class collection for the main window's current document: its text as the editor holds
// it, the local style sheets it links (read from their editors when they are open, else from
// disk), progress in the first status bar panel.
namespace documentclasses {

ClassCollector collectorFor(MainWindow *form);

// Without a search name every selector text (sorted); with one, the place of its definition.
ClassCollector::Result classNames(MainWindow *form, const QString &search = QString());
// The selector texts, one per line.
QString classNamesText(MainWindow *form);
// The class choice lists' names: the plain classes without their dot.
QStringList choices(MainWindow *form);

} // namespace documentclasses
