#pragma once

#include "codeproc/classcollector.h"

#include <QString>
#include <QStringList>

class FeatureContext;

// The class collection for the current document: its text as the editor holds it, the local
// style sheets it links (read from their editors when they are open, else from disk),
// progress in the status bar's hint panel.
namespace documentclasses {

ClassCollector collectorFor(FeatureContext &context);

// Without a search name every selector text (sorted); with one, the place of its definition.
ClassCollector::Result classNames(FeatureContext &context, const QString &search = QString());
// The selector texts, one per line.
QString classNamesText(FeatureContext &context);
// The class choice lists' names: the plain classes without their dot.
QStringList choices(FeatureContext &context);

} // namespace documentclasses
