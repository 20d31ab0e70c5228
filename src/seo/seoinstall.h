#pragma once

class FeatureContext;

// Installs the search-engine analysis: its window (made on first use), the commands tools_seo
// and ftools_textversion and their menu items. A second call only renews the window factory
// and the handlers.
void installSeo(FeatureContext &context);

// Shows the analysis window modally. With welcome set, only its pages that need no document
// are offered (the welcome window opens it this way).
void showSeoWindow(FeatureContext &context, bool welcome = false);

// ftools_textversion: with the window made and a template in it, a random variant replaces
// the current selection; otherwise the window opens on its text variants page.
void runTextVariant(FeatureContext &context);
