/*
 * Keeps the command vocabulary as a constant array of plain rows and turns it, on first use, into
 * CommandInfo entries with a name index. commandTable and commandNames give the entries in array
 * order, which is the catalogue order; findCommand looks a name up through the index.
 * parameterMessage builds the help text for commands whose argument is Required, from the row's
 * syntax and two flags. Nothing changes the table after it is built, so pointers and references
 * into it stay valid for the rest of the run.
 */
#include "commands/core/commandtable.h"

#include <QHash>

namespace commandcore {

namespace {

// Row mirrors CommandInfo with C strings so the array can be written as brace lists; a row giving
// only name, group and caption takes no argument, an empty syntax and no message extras.
struct Row {
    const char *name;
    const char *group;
    const char *caption;
    Argument argument = Argument::None;
    const char *syntax = "";
    // These two flags only shape the text of parameterMessage.
    bool optionalParts = false;
    bool markers = false;
};

// clang-format off
const Row kRows[] = {
    {"doc_create_empty", "Документ", "Пустой документ"},
    {"doc_create_template", "Документ", "Документ из заготовки"},
    {"doc_create_page", "Документ", "Новая страница"},
    {"doc_open", "Документ", "Открыть", Argument::Optional},
    {"doc_save", "Документ", "Сохранить"},
    {"doc_saveas", "Документ", "Сохранить как"},
    {"doc_import", "Документ", "Импорт"},
    {"doc_export", "Документ", "Экспорт"},
    {"doc_close", "Документ", "Закрыть документ"},
    {"doc_closeall", "Документ", "Закрыть все открытые документы"},
    {"doc_charset_1251", "Документ", "Кодировка Windows-1251"},
    {"doc_charset_utf8", "Документ", "Кодировка utf-8"},
    {"doc_charset_koi8r", "Документ", "Кодировка koi8-R"},
    {"doc_charset_koi8u", "Документ", "Кодировка koi8-U"},
    {"backup_save_dir", "Резервные копии", "Сохранить копию в папке документа"},
    {"backup_save", "Резервные копии", "Сохранить копию в резервной папке редактора"},
    {"backup_open", "Резервные копии", "Открыть резервную папку редактора"},
    {"backup_clear", "Резервные копии", "Очистить резервную папку редактора"},
    {"windows_welcom", "Окна, диалоги", "Приветствие"},
    {"windows_docinfo", "Окна, диалоги", "Свойства документа"},
    {"windows_docdir", "Окна, диалоги", "Найти документ в проводнике (открыть папку)"},
    {"windows_find", "Окна, диалоги", "Поиск, Замена"},
    {"windows_help", "Окна, диалоги", "Справка редактора"},
    {"windows_about", "Окна, диалоги", "Информация о программе"},
    {"tools_font", "Инструменты", "Шрифт"},
    {"tools_rtf_redactor", "Инструменты", "Визуальный редактор текста"},
    {"tools_comment", "Инструменты", "Комментарий"},
    {"tools_link", "Инструменты", "Ссылка"},
    {"tools_list", "Инструменты", "Список"},
    {"tools_obram", "Инструменты", "Обрамление строк кодом"},
    {"tools_list_form", "Инструменты", "Список для форм"},
    {"tools_table", "Инструменты", "Таблица"},
    {"tools_form", "Инструменты", "Форма"},
    {"tools_img", "Инструменты", "Картинка"},
    {"tools_movie", "Инструменты", "Видеоролик"},
    {"tools_flash", "Инструменты", "Флеш-ролик"},
    {"tools_border", "Инструменты", "Рамки"},
    {"tools_seo", "Инструменты", "SEO"},
    {"ftools_textversion", "Вынесенные", "Вставить вариант размножаемого текста"},
    {"templates_new", "Заготовки", "Создать заготовку"},
    {"templates_new_sel", "Заготовки", "Создать заготовку из выделенного"},
    {"templates_manage", "Заготовки", "Управление заготовками"},
    {"m_undo", "Поле редактирования", "Отмена"},
    {"m_redo", "Поле редактирования", "Возврат отмененного"},
    {"m_specialsymbols", "Поле редактирования", "Показывать / скрывать невидимые символы"},
    {"m_wrap", "Поле редактирования", "Не давать коду уходить за правую рамку"},
    {"m_block_moveright", "Поле редактирования", "Переместить блок кода вправо"},
    {"m_block_moveleft", "Поле редактирования", "Переместить блок кода влево"},
    {"m_copy", "Поле редактирования", "Копировать"},
    {"m_cut", "Поле редактирования", "Вырезать"},
    {"m_paste", "Поле редактирования", "Вставить"},
    {"m_selall", "Поле редактирования", "Выделить всё"},
    {"m_delsel", "Поле редактирования", "Удалить выделенное"},
    {"m_clear", "Поле редактирования", "Очистить"},
    {"m_findnext", "Поле редактирования", "Найти далее"},
    {"m_upcase", "Поле редактирования", "Сделать выделенное большими буквами"},
    {"m_lowcase", "Поле редактирования", "Сделать выделенное малыми буквами"},
    {"m_en", "Поле редактирования", "Транслит выделенного на латинский"},
    {"m_ru", "Поле редактирования", "Транслит выделенного на русский"},
    {"m_scroll", "Поле редактирования", "Скроллинг вертикальный [номер строки]", Argument::Required, "номер_строки", false, false},
    {"m_caret", "Поле редактирования", "Переместить каретку [номер_позиции или +на_сколько_вправо или -на_сколько_влево]", Argument::Required, "позиция_каретки или +на_сколько_вправо или -на_сколько_влево", false, false},
    {"m_matchingbracket", "Поле редактирования", ""},
    {"m_open_path", "Поле редактирования", ""},
    {"code_bold", "Текст", "Жирный"},
    {"code_italic", "Текст", "Курсив"},
    {"code_underline", "Текст", "Подчеркнутый"},
    {"code_strike", "Текст", "Зачеркнутый"},
    {"code_quotes", "Текст", "Взять в кавычки"},
    {"code_sup", "Текст", "Степень"},
    {"code_sub", "Текст", "Индекс"},
    {"code_align_left", "Текст", "Выровнять по левому краю"},
    {"code_align_center", "Текст", "Выровнять по центру"},
    {"code_align_right", "Текст", "Выровнять по правому краю"},
    {"code_align_justify", "Текст", "Выровнять по ширине"},
    {"code_marklist", "Текст", "Преобразовать в маркированный список"},
    {"code_numlist", "Текст", "Преобразовать в нумерованный список"},
    {"code_html_look", "Код", "Упорядочить HTML для наглядности"},
    {"code_css_look", "Код", "Упорядочить CSS для наглядности"},
    {"code_convert_html", "Код", "Преобразовать в HTML"},
    {"code_links", "Код", "Преобразовать текст в ссылки"},
    {"code_onestring", "Код", "Преобразовать в одну строку"},
    {"code_del_emptylines", "Код", "Удалить пустые строки"},
    {"code_lines_trimleft", "Код", "Удалить отступы и пробелы в начале строк"},
    {"code_lines_trim", "Код", "Удалить отступы и пробелы в начале и конце строк"},
    {"code_shortspaces", "Код", "Преобразовать множественные пробелы в одиночные"},
    {"code_shortspaces2", "Код", "Преобразовать множественные пробелы в одиночные, кроме начала строк"},
    {"code_code", "Код", "Обрамить заданным кодом [левый_код|правый_код|относительная_позиция_каретки]", Argument::Required, "левый_код|правый_код|относительная_позиция_каретки", true, true},
    {"code_insert", "Код", "Вставить заданный код [код]", Argument::Required, "вставляемый_код", false, true},
    {"code_ins", "Код", "Вставить заданный код (усовершенствовано) [код]", Argument::Required, "вставляемый_код", false, true},
    {"code_csslink", "Код", "Тег ссылки на CSS таблицу"},
    {"code_styletag", "Код", "Тег стиля"},
    {"code_style_params", "Код", "Вставка style=\"\" и вызов автоподстрочника"},
    {"code_check", "Код", "Проверить код на ошибки"},
    {"tag_p", "Теги", "<p> Параграф"},
    {"tag_br", "Теги", "<br> Новая строка"},
    {"menu_maintags", "Меню", "Основные теги"},
    {"menu_txt_tags", "Меню", "Прочие теги оформления текста"},
    {"menu_chars", "Меню", "Спецсимволы"},
    {"menu_color", "Меню", "Работа с цветом"},
    {"menu_css", "Меню", "Параметры CSS"},
    {"menu_run", "Меню", "Просмотр"},
    {"fast_css", "Автоподстрочники", "Автоподстрочник CSS"},
    {"js_link", "Автоподстрочники", "Ссылка на js файл"},
    {"js_template", "Автоподстрочники", "Заготовка скрипта"},
    {"js_function", "Автоподстрочники", "Заготовка функции"},
    {"run", "Просмотр документа", "Во внутреннем браузере"},
    {"run_panel", "Просмотр документа", "В панели"},
    {"run_out", "Просмотр документа", "Во внешнем браузере"},
    {"run_ie", "Просмотр документа", "В Chromium"},
    {"run_opera", "Просмотр документа", "В Opera"},
    {"run_firefox", "Просмотр документа", "В Mozilla Firefox"},
    {"run_assign_url", "Просмотр документа", "Назначить документу URL просмотра"},
    {"run_http", "Просмотр документа", "Открытие заданной страницы во внешнем браузере по протоколу http [url]", Argument::Required, "адрес_страницы", false, false},
    {"run_exe", "Просмотр документа", "Просмотр/открытие документа в другом приложении [путь_к_приложению]", Argument::Required, "путь_к_программе_exe", false, false},
    {"run_re", "Просмотр документа", "Просмотреть заново"},
    {"settings", "Настройки", "Настройки программы"},
    {"settings_interface", "Настройки", "Настройки интерфейса"},
    {"settings_xhtml", "Настройки", "Работать по стандарту XHTML"},
    {"settings_profile", "Настройки", "Сохранение и загрузка настроек"},
    {"jorv_close", "Программа", "Закрыть"},
    {"jorv_min", "Программа", "Свернуть"},
    {"jorv_max", "Программа", "Разверуть на весь экран"},
    {"jorv_normal", "Программа", "Показать обычно"},
    {"jorv_gotosite", "Программа", "Перейти на сайт редактора"},
    {"jorv_checkupdates", "Программа", "Проверить обновления"},
    {"jorv_sendidea", "Программа", "Предложить идею доработки"},
    {"jorv_senderror", "Программа", "Сообщить об ошибке"},
    {"windows_helpauthor", "Программа", "Как помочь автору"},
};
// clang-format on

struct Table {
    // Entries in the same order as kRows.
    std::vector<CommandInfo> rows;
    // Maps each name to its position in rows; if a name were listed twice, the index would hold
    // the later position while both rows stayed in the vector.
    QHash<QString, qsizetype> index;
};

const Table &table() {
    // The function-local static is built on the first call, and C++ runs that initialisation
    // exactly once even when threads reach the first call together.
    static const Table t = [] {
        Table built;
        // With the full size reserved, push_back never reallocates while the table is built.
        built.rows.reserve(std::size(kRows));
        for (const Row &r : kRows) {
            // The index takes the size before push_back, which is exactly where the new entry
            // lands: the first row gets 0, the second 1.
            built.index.insert(QString::fromUtf8(r.name), qsizetype(built.rows.size()));
            // Each field is converted from UTF-8, which keeps the Cyrillic groups and captions
            // intact.
            built.rows.push_back({QString::fromUtf8(r.name), QString::fromUtf8(r.group),
                                  QString::fromUtf8(r.caption), r.argument,
                                  QString::fromUtf8(r.syntax), r.optionalParts, r.markers});
        }
        return built;
    }();
    return t;
}

} // namespace

// The reference lives as long as the program's static data.
const std::vector<CommandInfo> &commandTable() {
    return table().rows;
}

// Lookup is exact and case-sensitive: "m_scroll" finds its row, while "M_SCROLL" or "m_scroll "
// with a trailing blank gives nullptr.
const CommandInfo *findCommand(const QString &name) {
    const auto it = table().index.constFind(name);
    // The pointer refers into the static vector, which never grows after construction, so it does
    // not dangle while the program runs.
    return it == table().index.cend() ? nullptr : &table().rows[size_t(*it)];
}

// Names in table order, copied into a fresh list at each call.
QStringList commandNames() {
    QStringList names;
    names.reserve(qsizetype(table().rows.size()));
    for (const CommandInfo &c : table().rows)
        names << c.name;
    return names;
}

QString parameterMessage(const QString &name) {
    const CommandInfo *info = findCommand(name);
    // Unknown names and commands with None or Optional arguments get an empty string, so an empty
    // result means no message applies.
    if (!info || info->argument != Argument::Required)
        return QString();
    // Every line break in the message is CR LF.
    const QString br = QStringLiteral("\r\n");
    // For m_scroll this gives the header line, a blank line, the syntax heading and then "m_scroll
    // (один пробел) номер_строки"; both its flags are false, so nothing follows.
    QString text = QStringLiteral("Функция ") + name + QStringLiteral(" требует параметров.") + br +
                   br + QStringLiteral("Синтаксис функции с параметрами:") + br + name +
                   QStringLiteral(" (один пробел) ") + info->syntax;
    // code_code sets both flags, so its message gains the note on optional parts and then, after a
    // blank line, the marker list.
    if (info->optionalParts)
        text += br + QStringLiteral("(Не все параметры обязательны)");
    // The marker list is fixed text, the same for every command with markers set.
    if (info->markers)
        text += br + br + QStringLiteral("Спецсимволы:") + br +
                QStringLiteral("[/] - новая строка") + br +
                QStringLiteral("[|] - вертикальная черта") + br +
                QStringLiteral("[/>] - символы конца тега для поддержки xhtml") + br +
                QStringLiteral("[-] - изначальный отступ, для сохранения визуального порядка");
    return text;
}

} // namespace commandcore
