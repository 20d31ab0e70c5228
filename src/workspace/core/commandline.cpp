/*
 * Answers "--version", "--help" and "-h" given as the first argument with the text to print. An
 * empty result tells the caller to start normally.
 */
#include "workspace/core/commandline.h"

namespace commandline {

std::optional<QString> immediateReply(const QStringList &arguments, const QString &version) {
    // With no argument at all, the program starts.
    if (arguments.size() < 2)
        return std::nullopt;
    const QString &first = arguments.at(1);
    // The comparison is exact, so "--Version" or "--version=1" does not match.
    if (first == QLatin1String("--version"))
        return QStringLiteral("JorvHTML ") + version + QLatin1Char('\n');
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return QStringLiteral(
            "Использование: jorvhtml [ФАЙЛ]\n"
            "Редактор исходного текста веб-страниц: HTML, CSS, JavaScript, PHP и XML.\n"
            "\n"
            "  ФАЙЛ         документ, который нужно открыть; если программа уже запущена,\n"
            "               он откроется в ней\n"
            "  -h, --help   показать эту справку и выйти\n"
            "  --version    показать версию программы и выйти\n"
            "\n"
            "Настройки хранятся в папке программы: в папке исполняемого файла, если в неё\n"
            "можно писать, иначе в ~/.local/share/JorvHTML. Переменная окружения\n"
            "JORVHTML_HOME задаёт эту папку явно.\n");
    return std::nullopt;
}

} // namespace commandline
