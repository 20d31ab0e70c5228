/*
 * Gives the HTML highlighter longer keyword lists and two changed default colours. htmlWords
 * merges the program's known tag names with the element and attribute strings below into one
 * space-separated Latin-1 list, built once on first use, and javaScriptWords wraps the JavaScript
 * string. keywords returns pointers into these function-local statics for sets 1 and 2, so those
 * pointers stay valid for the rest of the program. Other sets are left to the base highlighter.
 */
#include "editor/htmllexer.h"

#include "foundation/htmlhelpers.h"

#include <QColor>
#include <QStringList>

namespace {

// Elements of current HTML beyond the classic list the program keeps for its checker.
const char *const kCurrentElements =
    "article aside audio bdi canvas data datalist details dialog figcaption figure footer "
    "header hgroup main mark math meter nav output picture progress rp rt ruby search section "
    "slot source summary svg template time track video";

// Global attributes, the attributes of the elements above and of forms, media and tables,
// the event handlers, and every ARIA attribute.
const char *const kAttributes =
    "accesskey autocapitalize autofocus class contenteditable dir draggable enterkeyhint hidden "
    "id inert inputmode is itemid itemprop itemref itemscope itemtype lang nonce part popover "
    "role slot spellcheck style tabindex title translate xmlns "
    "abbr accept accept-charset action align alink allow allowfullscreen alt archive async "
    "autocomplete autoplay axis background bgcolor blocking border cellpadding cellspacing "
    "char charoff charset checked cite classid clear code codebase codetype color cols colspan "
    "compact content controls coords crossorigin datetime declare decoding default defer "
    "dirname disabled download enctype face fetchpriority for form formaction formenctype "
    "formmethod formnovalidate formtarget frame frameborder headers height high href hreflang "
    "hspace http-equiv imagesizes imagesrcset integrity ismap kind label language link list "
    "loading longdesc loop low marginheight marginwidth max maxlength media method min "
    "minlength multiple muted name nohref noresize noshade novalidate nowrap object open "
    "optimum pattern ping placeholder playsinline popovertarget popovertargetaction poster "
    "preload profile readonly referrerpolicy rel required rev reversed rows rowspan rules "
    "sandbox scheme scope scrolling selected shape size sizes span src srcdoc srclang srcset "
    "standby start step summary target text type usemap valign value valuetype version vlink "
    "vspace width wrap "
    "onabort onafterprint onauxclick onbeforeinput onbeforeprint onbeforeunload onblur "
    "oncancel oncanplay oncanplaythrough onchange onclick onclose oncontextmenu oncopy "
    "oncuechange oncut ondblclick ondrag ondragend ondragenter ondragleave ondragover "
    "ondragstart ondrop ondurationchange onemptied onended onerror onfocus onformdata "
    "onhashchange oninput oninvalid onkeydown onkeypress onkeyup onlanguagechange onload "
    "onloadeddata onloadedmetadata onloadstart onmessage onmousedown onmouseenter "
    "onmouseleave onmousemove onmouseout onmouseover onmouseup onoffline ononline onpagehide "
    "onpageshow onpaste onpause onplay onplaying onpopstate onprogress onratechange onreset "
    "onresize onscroll onsecuritypolicyviolation onseeked onseeking onselect onslotchange "
    "onstalled onstorage onsubmit onsuspend ontimeupdate ontoggle onunload onvolumechange "
    "onwaiting onwheel "
    "aria-activedescendant aria-atomic aria-autocomplete aria-braillelabel "
    "aria-brailleroledescription aria-busy aria-checked aria-colcount aria-colindex "
    "aria-colindextext aria-colspan aria-controls aria-current aria-describedby "
    "aria-description aria-details aria-disabled aria-dropeffect aria-errormessage "
    "aria-expanded aria-flowto aria-grabbed aria-haspopup aria-hidden aria-invalid "
    "aria-keyshortcuts aria-label aria-labelledby aria-level aria-live aria-modal "
    "aria-multiline aria-multiselectable aria-orientation aria-owns aria-placeholder "
    "aria-posinset aria-pressed aria-readonly aria-relevant aria-required aria-roledescription "
    "aria-rowcount aria-rowindex aria-rowindextext aria-rowspan aria-selected aria-setsize "
    "aria-sort aria-valuemax aria-valuemin aria-valuenow aria-valuetext";

// The JavaScript keywords for set 2, one space between each, handed to the component as they stand
// with no merging or lower-casing.
const char *const kJavaScript =
    "async await break case catch class const continue debugger default delete do else enum "
    "export extends false finally for function if import in instanceof let new null of return "
    "static super switch this throw true try typeof undefined var void while with yield";

} // namespace

HtmlLexer::HtmlLexer(QObject *parent) : QsciLexerHTML(parent) {}

const QByteArray &HtmlLexer::htmlWords() {
    // The lambda runs once, on the first call. The language makes that initialization happen once
    // even if several threads call at the same time, and every later call returns the same array.
    static const QByteArray words = [] {
        QStringList names;
        // Only entries of knownTags that begin with a letter are taken, lower-cased to match the
        // lower-case lists.
        for (const QString &tag : htmlhelpers::knownTags())
            if (tag.front().isLetter())
                names << tag.toLower();
        // Splitting on single spaces yields no empty names, since each string has exactly one
        // blank between names and none at either end, including where the literal pieces join.
        names << QString::fromLatin1(kCurrentElements).split(QLatin1Char(' '));
        names << QString::fromLatin1(kAttributes).split(QLatin1Char(' '));
        // Names found in more than one source are kept once, at their first place: "slot" and
        // "summary", for instance, are in both the element and the attribute strings.
        names.removeDuplicates();
        // Every name here is ASCII, so the Latin-1 conversion loses nothing.
        return names.join(QLatin1Char(' ')).toLatin1();
    }();
    return words;
}

const QByteArray &HtmlLexer::javaScriptWords() {
    static const QByteArray words(kJavaScript);
    return words;
}

// Both kinds of JavaScript keyword get one fixed colour. UnknownAttribute borrows whatever the
// base highlighter gives Attribute, so a name missing from the list is coloured like a listed one;
// every other style keeps the base colour.
QColor HtmlLexer::defaultColor(int style) const {
    switch (style) {
    case JavaScriptKeyword:
    case ASPJavaScriptKeyword:
        return QColor(0x7F, 0x00, 0x7F);
    case UnknownAttribute:
        return QsciLexerHTML::defaultColor(Attribute);
    default:
        return QsciLexerHTML::defaultColor(style);
    }
}

const char *HtmlLexer::keywords(int set) const {
    // Set 1 holds the names of elements and attributes alike, set 2 those of JavaScript.
    if (set == 1)
        return htmlWords().constData();
    if (set == 2)
        return javaScriptWords().constData();
    // Sets other than 1 and 2 keep the base highlighter's lists.
    return QsciLexerHTML::keywords(set);
}
