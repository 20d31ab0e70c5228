/*
 * Picks a colour for the settings window. A chooser installed with setChooser wins, then the
 * palette window when its instance exists, then Qt's colour dialog. A cancel in any of them yields
 * no value.
 */
#include "settings/colourchooser.h"

#include "framework/colourchooser.h"

#include <QColorDialog>

namespace {

colourchooser::Chooser &installed() {
    // A function-local static that is built empty on first use, so choose skips it until
    // setChooser is called.
    static colourchooser::Chooser chooser;
    return chooser;
}

} // namespace

void colourchooser::setChooser(Chooser chooser) {
    installed() = std::move(chooser);
}

std::optional<textutil::ColourValue> colourchooser::choose(textutil::ColourValue current,
                                                           QWidget *parent) {
    if (installed())
        return installed()(current, parent);
    if (ColourChooser *palette = ColourChooser::instance()) {
        const ColourChooser::Choice choice = palette->choose(current);
        if (!choice.accepted)
            return std::nullopt;
        return choice.colour;
    }
    const QColor chosen = QColorDialog::getColor(
        QColor(textutil::redOf(current), textutil::greenOf(current), textutil::blueOf(current)),
        parent, QStringLiteral("Цвет"));
    // Qt's dialog returns an invalid colour when the user cancels.
    if (!chosen.isValid())
        return std::nullopt;
    return textutil::rgb(chosen.red(), chosen.green(), chosen.blue());
}
