#pragma once

class QCoreApplication;

// Gives Qt's own texts (standard buttons, file dialogs, the menus of text fields) in Russian,
// like the rest of the program. False when Qt's translation files are not installed; they
// then stay English.
bool installRussianTranslation(QCoreApplication &app);
