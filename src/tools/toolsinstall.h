#pragma once

class FeatureContext;

// Installs the markup tools: their windows (made on first use), their commands and the class
// choice lists they share. A second call only renews the window factories and handlers.
void installTools(FeatureContext &context);
