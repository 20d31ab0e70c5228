/*
 * Turns the current placement and a request into the target placement, whether to load, and
 * whether to write the panel flag.
 */
#include "preview/core/placement.h"

namespace placement {

Decision decide(Placement current, Placement request, bool rerun, bool panelOption) {
    Decision d;
    switch (request) {
    case Closed:
        d.target = Closed;
        // Closed already: the page is still prepared, in the hidden view.
        d.load = current == Closed;
        d.writePanelFlag = current == Panel;
        d.panelFlag = false;
        break;
    case Panel:
        d.target = Panel;
        d.load = true;
        d.writePanelFlag = current != Panel;
        d.panelFlag = true;
        break;
    case Full:
        // A full request while already full and not a re-run leaves full, recursing as a request
        // from Full. With the panel option on, that gives target Panel, load true and panelFlag
        // true written.
        if (current == Full && !rerun)
            return decide(Full, panelOption ? Panel : Closed, false, panelOption);
        d.target = Full;
        d.load = true;
        break;
    }
    return d;
}

} // namespace placement
