#pragma once

class FeatureContext;
class QMenu;

// Installs the snippets (their manager and editor windows, the three commands and the
// editor's "Заготовки" submenu) and the compressed export and the text import of documents
// ("doc_export", "doc_import"). A second call only renews the window factories and handlers.
void installSnippets(FeatureContext &context);

// The editor context menu's "Заготовки" submenu, refilled from Macros.ZKV each time it opens;
// nullptr before installSnippets.
QMenu *snippetsMenu(const FeatureContext &context);
