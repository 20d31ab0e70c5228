#pragma once

#include <functional>

class FeatureContext;

// What the settings feature needs of the main window.
struct SettingsHost {
    // Ends this run without the close handlers and starts the program again.
    std::function<void()> restart;
    // The message log's visibility, shown or hidden at once.
    std::function<bool()> logShown;
    std::function<void(bool)> showLog;
};

// Installs the settings window ("settings"), the profiles window ("settings_profile") and the
// user's highlighter colours for every editor.
void installSettings(FeatureContext &context, SettingsHost host);
