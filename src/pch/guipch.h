#pragma once

// Precompiled for window code: the widget and editor headers are the bulk of every compile.
#include "pch/corepch.h"

#include <Qsci/qsciscintilla.h>
#include <QtWidgets>
