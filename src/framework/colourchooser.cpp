#include "framework/colourchooser.h"

namespace {

// The newest set of colour tools; each main window installs its own.
ColourChooser *g_instance = nullptr;

} // namespace

ColourChooser::ColourChooser() {
    g_instance = this;
}

ColourChooser::~ColourChooser() {
    if (g_instance == this)
        g_instance = nullptr;
}

ColourChooser *ColourChooser::instance() {
    return g_instance;
}
