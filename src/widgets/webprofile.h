#pragma once

class QWebEngineProfile;
class WebTextStore;

// The one browser profile of every embedded view: kept in memory only, with the guard against
// pages reading local files and the store that serves generated pages. Made on first use, so
// that no browser process starts before a page is shown.
class WebProfile {
public:
    // The profile; the first call also registers the private scheme of generated pages,
    // which must happen before any other web engine object is made.
    static QWebEngineProfile *shared();
    static WebTextStore *texts();
    // The store when the profile has been made; nullptr before and after (never makes one).
    static WebTextStore *existingTexts();
    // Lower case, as the engine keeps scheme names.
    static const char *textScheme() { return "jorvpage"; }
};
