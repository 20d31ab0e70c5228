#pragma once

class FeatureContext;

// Adds the colour tools to the program: the colour page of the side panel, the colour menu
// ("menu_color"), the palette window and the colour choice other features use.
void installColour(FeatureContext &context);
