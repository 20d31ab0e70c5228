#pragma once

class DocumentManager;
class FeatureContext;

// "Настройки" → "Подсветка синтаксиса" (object name MENU_HIGHLIGHT): the highlighting type of
// the active tab, "auto" by the document type or one chosen by hand. Opening the menu checks
// the active tab's type; choosing an item stores it with the tab's document and applies it.
void installHighlighterMenu(FeatureContext &context, DocumentManager &documents);
