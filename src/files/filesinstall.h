#pragma once

class FeatureContext;

// Installs the file panel into the side panel with its collapse button, and the document
// windows: find and replace, document properties and wrapping lines in code, with their
// commands and menu. A second call only renews the window factories and handlers.
void installFiles(FeatureContext &context);
