#pragma once

#include "preview/previewplaces.h"

class FeatureContext;
class PreviewController;

// Gives the preview commands ("run", "run_panel", "run_re", "run_out", "run_ie",
// "run_opera", "run_firefox", "run_assign_url", "menu_run") their handlers and registers the
// URL assignment window. Nothing of the browser engine is made here.
PreviewController *installPreview(FeatureContext &context, const PreviewPlaces &places);
