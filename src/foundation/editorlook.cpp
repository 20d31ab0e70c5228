#include "foundation/editorlook.h"

#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"

std::optional<quint32> EditorLook::parseColour(const QString &text) {
    // System colour names stand for no fixed colour: only plain RGB values are usable here.
    const auto value = textutil::parseColour(text);
    if (!value || *value > 0x00FFFFFF)
        return std::nullopt;
    return *value;
}

EditorLook EditorLook::fromProgramSettings() {
    QString error;
    const EditorLook look = ProgramSettings::instance()->editorLook(&error);
    if (!error.isEmpty())
        throw JorvError(JorvError::Kind::FileOpen, error);
    return look;
}
