/*
 * Holds the behaviour that windows derived from ShellWindow and EditorWindow share, plus the
 * helpers their load and save steps call. ShellWindow runs a window's load_step under a trap that
 * logs the error with the window's prefix, and shows the parent window again on unload.
 * EditorWindow wires Save, Send and Back. Its save copies the whole program image, runs
 * salva_step, puts the copy back when that throws, then writes the file and picks at most one
 * message. campo_numerico gives a text box four event handlers that share one NumericBox, so that
 * got focus, typing and lost focus follow the same limit and display format.
 */
#include "shell/editor_window.h"

#include "image/conversions.h"
#include "image/log.h"
#include "image/messages.h"
#include "image/prg_mode.h"
#include "image/program_image.h"
#include "image/settings.h"
#include "link/transfers.h"
#include "platform/os/files.h"
#include "shell/frm_language.h"
#include "shell/lang_text.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavolex {

namespace {

constexpr char kHelpTip[] = "Click here for open the guide";
// The help picture beside every window's buttons.
constexpr char kHelpPicture[] = "Help.gif";

// An empty text counts as all digits, since find_first_not_of gives npos; on_lost_focus depends on
// this to turn an empty box into "0".
bool all_digits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The plain digits of a box's text: the text itself, or the value of the box's display form
// ("0042", "75 %"); nothing for any other text (pasted text that is not a number).
std::optional<std::string> plain_digits(std::string_view text, const NumericBox& spec) {
    if (all_digits(text)) return std::string(text);
    if (!spec.format) return std::nullopt;
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    // The digits must give back the exact text through format: with a format that turns "75" into
    // "75 %", the text "75 %" yields "75", while a pasted "7a5 %" yields nothing, because "75 %"
    // differs from it.
    if (d.empty() || spec.format(d) != text) return std::nullopt;
    return d;
}

// Language keys of the messages of a save that stopped.
constexpr char kSaveBoxKey[] = "FRM_ALL_SAVE_BOX_KO_MSG";
constexpr char kSaveFailedKey[] = "FRM_ALL_SAVE_KO_MSG";
constexpr char kSaveNotWrittenKey[] = "FRM_ALL_SAVE_FILE_KO_MSG";
constexpr char kSaveBoxesLeftKey[] = "FRM_ALL_SAVE_BOX_KEPT_MSG";

// A label's caption as the window draws it, on one line: a label draws every character as it is
// ("&" too: a window that takes "&&" from a language file keeps one), a line break as a blank.
std::string shown_caption(std::string_view caption) {
    std::string out(caption);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

// The box always has the OK button alone; the caller chooses only the text and the icon.
void show_message(const std::string& text, os::MsgIcon icon) {
    os::MessageBoxCall box;
    box.text = text;
    box.buttons = os::MsgButtons::Ok;
    box.icon = icon;
    os::services().message_box(box);
}

// A null exception_ptr gives an empty text (the try does nothing and the last return runs), and an
// exception that is not a std::exception gives "Unknown error".
std::string error_description(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "Unknown error";
    }
    return {};
}

// "Price\r\nlevel:" becomes "Price  level:", then "Price  level". A caption made only of colons
// and blanks becomes empty, because find_last_not_of gives npos and npos + 1 wraps to 0.
std::string label_as_drawn(const forms::Control& label) {
    std::string text = shown_caption(label.caption());
    // The label's own closing colon gives way to the one before a text.
    text.erase(text.find_last_not_of(": ") + 1);
    return text;
}

// A where() given to the error wins. Without one, the naming labels are searched for this box; the
// loop does not stop, so the last label that names it is used. With label "Price 1" and text
// "12a", the message ends "Price 1: \"12a\"".
std::string save_box_message(forms::Form& window, const BoxTextError& e) {
    std::string label = e.where();
    if (label.empty())
        for (const auto& [box, by] : forms::layout::naming_labels(window))
            if (box == &e.box()) label = label_as_drawn(*by);
    std::string msg = lang_or_english(kSaveBoxKey) + "\r\r";
    if (!label.empty()) msg += label + ": ";
    return msg + "\"" + e.text() + "\"";
}

// The heading, a blank line, then one line per box in the order they were recorded, such as "List
// 1, PLU 7: \"x\"".
std::string save_boxes_left_message(std::span<const BoxLeft> boxes) {
    std::string msg = lang_or_english(kSaveBoxesLeftKey) + "\r";
    for (const BoxLeft& b : boxes) msg += "\r" + b.where + ": \"" + b.text + "\"";
    return msg;
}

namespace {

// The value a text gives alone: its digits, with or without one point after them ("3", "3.").
std::optional<std::string> value_alone(std::string_view text) {
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    if (text.empty() || !all_digits(text)) return std::nullopt;
    // For "000", find_first_not_of gives npos, and the size - 1 cap keeps one zero, so the value
    // is "0" and not an empty text.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));  // "03" is 3
    return std::string(text);
}

// The value an item shows in front of its first point ("3. TAX3 TAXABLE"), or the whole item.
std::optional<std::string> item_value(std::string_view item) {
    // An item with no point keeps its whole text, so in a list of plain numbers the item "02" has
    // the value "2".
    return value_alone(without_blanks_around(item.substr(0, item.find('.'))));
}

}  // namespace

// The trimmed text is tried first against the items as shown, then by value. In each pass the
// first item in list order that matches wins. A text the window set, or an empty one, comes back
// untrimmed and unchecked.
std::string named_item(const forms::ComboBox& list) {
    const std::string_view text = without_blanks_around(list.text());
    if (!list.text_by_user() || text.empty()) return list.text();
    for (const std::string& item : list.items())
        if (without_blanks_around(item) == text) return item;
    if (const auto value = value_alone(text))
        for (const std::string& item : list.items())
            if (item_value(item) == value) return item;
    throw BoxTextError(list, "not an item of the list: " + list.text());
}

// A value equal to the limit passes; only a larger one stops the save.
void refuse_above(const forms::EditableText& box, long long value, long long limit, std::string where) {
    if (value > limit)
        throw BoxTextError(box, "value " + std::to_string(value) + " above the limit " + std::to_string(limit) + ": " + box.text(),
                           std::move(where));
}

std::string save_failed_message() { return lang_or_english(kSaveFailedKey); }

std::string save_not_written_message() { return lang_or_english(kSaveNotWrittenKey); }

void skip_on_error(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
    }
}

void load_help_picture(forms::Image& image) {
    skip_on_error([&] { image.set_picture(settings().PathSetup + kHelpPicture); });
}

// When the language's help file is missing, the fallback is the help of the first entry of
// kLanguages. It opens only when that path differs from the missing one and exists; otherwise the
// log line is all that happens.
void apri_guida(const std::string& page) {
    const std::string& file = forms::app().help_file;
    if (!file.empty() && os::file_exists(file)) {
        forms::open_help(page);
        return;
    }
    memo_log("apri_guida: help file not found " + file);
    const std::string english = settings().PathRoot + std::string(kLanguages[0].help_folder) + kHelpFileName;
    if (english != file && os::file_exists(english)) os::services().show_help(english, page);
}

std::string help_page(const forms::Form& window) { return window.class_name() + ".html"; }

void apri_guida_finestra() {
    const forms::Form* front = forms::front_window();
    // No window in front gives an empty page, which opens the help at its start page.
    apri_guida(front ? help_page(*front) : std::string());
}

// ---- ShellWindow ----

ShellWindow::ShellWindow(std::string class_name, std::string design_caption, ParentFn parent,
                         LogPrefixes prefixes)
    : Form(std::move(class_name), std::move(design_caption)),
      parent_(std::move(parent)),
      prefixes_(std::move(prefixes)) {}

// The window hides itself only after the child opened, so a name with no registered window leaves
// this one on the screen.
bool ShellWindow::open_child(std::string_view class_name) {
    if (!forms::open_window(class_name)) return false;
    hide();
    return true;
}

void ShellWindow::torna_al_menu() {
    if (parent_) parent_().show();
}

// With no load prefix set, the log line takes the class name and " form_load: ", the same fallback
// load_incomplete uses.
void ShellWindow::set_window_picture() {
    try {
        set_picture(settings().PathSetup + kWindowPicture);
    } catch (...) {
        const std::string prefix = prefixes_.load.empty() ? class_name() + " form_load: " : prefixes_.load;
        log_error(prefix, std::current_exception());
    }
}

// A language text that is empty leaves the design caption as it stands, for the title and for each
// control.
void ShellWindow::applica_lingua(std::initializer_list<LangCaption> captions, std::string_view title_key) {
    if (!title_key.empty()) {
        const std::string& t = LangText(title_key);
        if (!t.empty()) set_caption(t);
    }
    for (const LangCaption& c : captions) caption_from_lang(c.control, c.key);
}

// Value 2 and a language text "CLOSED" give "2. CLOSED"; a missing text gives english_item
// unchanged.
std::string ShellWindow::voce_lingua(int value, std::string_view key, std::string_view english_item) {
    const std::string& t = LangText(key);
    if (t.empty()) return std::string(english_item);
    return std::to_string(value) + ". " + t;
}

// An error ends load_step where it happened; the controls it had already filled keep what they
// got, and the window still shows.
void ShellWindow::form_load() {
    try {
        load_step();
    } catch (...) {
        log_error(prefixes_.load, std::current_exception());
    }
}

void ShellWindow::form_unload() { torna_al_menu(); }

void ShellWindow::log_error(const std::string& prefix, std::exception_ptr e) const {
    memo_log(prefix + error_description(e));
}

// ---- EditorWindow ----

EditorWindow::EditorWindow(std::string class_name, std::string design_caption, ParentFn parent,
                           LogPrefixes prefixes)
    : ShellWindow(std::move(class_name), std::move(design_caption), std::move(parent), std::move(prefixes)) {
    // English captions set at construction; a window's load step replaces them through
    // applica_lingua_pulsanti.
    C_Salva.set_caption(english_text("FRM_ALL_C_SALVA"));
    C_Invia_Ecr.set_caption(english_text("FRM_ALL_C_INVIA_ECR"));
    C_Annulla.set_caption(english_text("FRM_ALL_C_ANNULLA"));
    I_Help.set_tool_tip(kHelpTip);
    C_Salva.on_click = [this] { salva_programmazione(); };
    C_Invia_Ecr.on_click = [this] { invia_programmazione(); };
    C_Annulla.on_click = [this] { chiudi_form(); };
    I_Help.on_click = [this] { apri_guida(help_page(*this)); };
}

// Buttons fall into the default case and are skipped, so Enter on a window that just opened never
// presses Save or Send. Returns nullptr when even Back cannot take the focus.
forms::Control* EditorWindow::initial_focus() {
    const auto ready = [](const forms::Control& c) { return c.can_take_focus() && c.reachable(); };
    if (forms::Control* s = record_selector(); s && ready(*s)) return s;
    for (forms::Control* c : forms::layout::tab_order(*this)) {
        switch (c->kind()) {
            case forms::Kind::TextBox:
            case forms::Kind::ComboBox:
            case forms::Kind::CheckBox:
            case forms::Kind::OptionButton:
            case forms::Kind::TabStrip:
            case forms::Kind::Grid: break;
            default: continue;
        }
        // A focus step reshapes what the control shows (a number as plain digits for editing, a
        // zero emptied): done as the window opens, the value would change under the user's eyes.
        if (!ready(*c) || c->on_got_focus) continue;
        return c;
    }
    return ready(C_Annulla) ? &C_Annulla : nullptr;
}

void EditorWindow::form_load() {
    if (load_incomplete_) {  // only what the last showing disabled comes back
        load_incomplete_ = false;
        C_Salva.set_enabled(true);
    }
    // Outside the trap and through skip_on_error, so the picture is tried even when the load step
    // fails, and a missing picture never counts as a failed load.
    load_help_picture(I_Help);
    try {
        load_step();
    } catch (...) {
        log_error(log_prefixes().load, std::current_exception());
        load_incomplete();
    }
}

void EditorWindow::load_incomplete() {
    // Repeated calls within one showing disable and log only once.
    if (load_incomplete_) return;
    load_incomplete_ = true;
    C_Salva.set_enabled(false);
    const std::string& prefix = log_prefixes().load;
    memo_log((prefix.empty() ? class_name() + " form_load: " : prefix) +
             "load not finished, Save Setup disabled");
}

void EditorWindow::invia_programmazione() {
    set_mouse_pointer(forms::MousePointer::Hourglass);
    C_Annulla.set_enabled(false);
    C_Invia_Ecr.set_enabled(false);
    C_Salva.set_enabled(false);
    // The repaint comes before the blocking send; without it the disabled buttons and the
    // hourglass would not show until the send returned.
    refresh();  // the send blocks: the user sees this state meanwhile
    bool ok = false;
    try {
        // An exception from send counts as a failed send, so the buttons below are always enabled
        // again.
        ok = send();
    } catch (...) {
        ok = false;
    }
    if (!ok) show_critical(shared_messages().MsgSendFailed);
    C_Annulla.set_enabled(true);
    C_Invia_Ecr.set_enabled(true);
    C_Salva.set_enabled(save_allowed());  // a load that did not finish keeps it off
    set_mouse_pointer(forms::MousePointer::Default);
}

void EditorWindow::salva_programmazione() {
    if (load_incomplete_) {
        memo_log(log_prefixes().save + "not saved, the window was not loaded whole");
        return;
    }
    ProgramImage& img = program_image();
    // WriteFailures counts failed file writes. Comparing it after the save tells whether a write
    // failed, whichever path the save took.
    const unsigned failures_before = img.WriteFailures;
    std::string message;
    boxes_left_.clear();
    try {
        // A copy, put back whole when a field fails: no half-saved record stays in the image.
        const auto before = std::make_unique<const ProgramImage>(img);
        try {
            // A number that does not fit its field stops the save rather than be stored cut.
            const FitOrRefuse whole_numbers;
            salva_step();
        } catch (...) {
            img = *before;
            img.WriteFailures = failures_before;
            throw;
        }
        // Runs only after salva_step finished without an error, so a window that rereads its
        // controls here sees them as stored.
        salva_step_done();
        write_file();
    } catch (const BoxTextError& e) {
        log_error(log_prefixes().save, std::current_exception());
        message = save_box_message(*this, e);
    } catch (...) {
        log_error(log_prefixes().save, std::current_exception());
        message = save_failed_message();
    }
    // A failed write has its own message, and no other.
    if (img.WriteFailures != failures_before) message = save_not_written_message();
    if (!message.empty()) {
        show_critical(message);
    } else if (!boxes_left_.empty()) {
        // Saved, all but these boxes: a warning, not a failure.
        show_message(save_boxes_left_message(boxes_left_), os::MsgIcon::Exclamation);
    }
    // Cleared on every path, so a list of boxes left untouched never carries over into the next
    // save.
    boxes_left_.clear();
}

void EditorWindow::box_left_as_it_was(std::string where, const forms::EditableText& box) {
    // The text is taken when the call is made, as the box shows it at that point in the save.
    boxes_left_.push_back({std::move(where), box.text()});
}

void EditorWindow::write_file() {
    // The throw stops a caller that writes record after record, and lands in
    // salva_programmazione's general catch.
    if (!Save_PrgMode()) throw std::runtime_error("PRG_MODE.BIN not written");
}

bool EditorWindow::send() { return Send_PrgModeToEcr(true, true); }

void EditorWindow::applica_lingua_pulsanti() {
    applica_lingua({{C_Salva, "FRM_ALL_C_SALVA"},
                    {C_Invia_Ecr, "FRM_ALL_C_INVIA_ECR"},
                    {C_Annulla, "FRM_ALL_C_ANNULLA"}});
}

forms::layout::Node EditorWindow::buttons_row() {
    using namespace forms::layout;
    return row({sized(I_Help, 32, 32), stretch(), C_Annulla, C_Invia_Ecr, C_Salva});
}

// ---- voce_numerata ----

namespace voce_numerata {

int valore(const forms::ComboBox& list) {
    // With no item selected the value is 0, even when the list shows typed text.
    if (list.list_index() < 0) return 0;
    return ottieni_numero(list.text(), ".");
}

void carica_bit(forms::ComboBox& list, const std::string& item0, const std::string& item1,
                std::uint8_t byte, int bit) {
    list.clear();
    list.add_item(item0);
    list.add_item(item1);
    // The list is cleared first, so repeated loads do not pile up items; only index 0 or 1 is ever
    // shown.
    list.set_list_index(byte_bit_tst(byte, bit) ? 1 : 0);
}

void carica_byte(forms::ComboBox& list, std::span<const std::string> items, std::uint8_t value) {
    list.clear();
    int shown = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        list.add_item(items[i]);
        // The first item whose number equals the byte is shown; when none matches, shown stays -1
        // and no item is selected.
        if (shown < 0 && ottieni_numero(items[i], ".") == value) shown = static_cast<int>(i);
    }
    list.set_list_index(shown);
}

void salva_bit(const forms::ComboBox& list, std::uint8_t& byte, int bit) {
    byte_bit_change(byte, bit, valore(list) > 0);
}

void salva_byte(const forms::ComboBox& list, std::uint8_t& byte) {
    byte = static_cast<std::uint8_t>(valore(list));
}

}  // namespace voce_numerata

// ---- campo_numerico ----

long long leading_number(std::string_view text) {
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Saturates instead of overflowing: once v passes (max - 9) / 10, another digit could
        // overflow, so the maximum is returned. Parsing stops at the first non-digit, so "12ab"
        // gives 12 and " 5" gives 0.
        if (v > (std::numeric_limits<long long>::max() - 9) / 10) return std::numeric_limits<long long>::max();
        v = v * 10 + (c - '0');
    }
    return v;
}

// Only the space character is removed; tabs and line breaks stay.
std::string_view without_blanks_around(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

long long typed_number(std::string_view text) { return leading_number(without_blanks_around(text)); }

// With last 50 and the text "75", the selector is set to "50" and record 50 is shown, unless 50 is
// already on show. Texts naming 0, or starting with no digit, show nothing. The cast is in range
// because n is at most last.
void show_typed_record(forms::EditableText& selector, int last, int on_show, const std::function<void(int)>& show) {
    skip_on_error([&] {
        long long n = typed_number(selector.text());
        if (n > last) {
            selector.set_text(std::to_string(last));
            n = last;
        }
        if (n >= 1 && n != on_show) show(static_cast<int>(n));
    });
}

void refuse_other_record(const forms::EditableText& selector, int named, int on_show) {
    if (named != on_show)
        throw BoxTextError(selector, "record " + std::to_string(named) + " named, record " + std::to_string(on_show) +
                                         " on show: " + selector.text());
}

void wide_for_limit(forms::TextBox& box, long long limit, std::function<std::string(const std::string& digits)> format) {
    // The closure keeps the digits and format and recomputes the texts on each call; a format that
    // throws drops only the formatted text.
    box.set_limit_texts([digits = std::to_string(limit), format = std::move(format)] {
        std::vector<std::string> texts{digits};
        try {
            if (format) texts.push_back(format(digits));
        } catch (...) {
        }
        return texts;
    });
}

void campo_numerico(forms::TextBox& box, NumericBox spec) {
    forms::TextBox* b = &box;
    box.set_numeric(true);
    wide_for_limit(box, spec.limit, spec.format);
    // One spec, shared by the four handlers below, so each reads the same limit, format and
    // enter_focus. The handlers reach the box through the raw pointer b.
    auto shared = std::make_shared<NumericBox>(std::move(spec));
    box.on_change = [b, shared] {
        try {
            // With limit 9999, typing "12345" shows MsgValueTooHigh and cuts the text to "1234".
            // With keep_text set, the text stays and on_change still runs.
            if (shared->test_limit && leading_number(b->text()) > shared->limit) {
                show_critical(shared_messages().MsgValueTooHigh);
                if (!shared->keep_text && !b->text().empty()) {
                    std::string t = b->text();
                    t.pop_back();
                    b->set_text(t);  // raises Change again: a value still too high repeats
                    return;
                }
            }
            if (shared->on_change) shared->on_change();
        } catch (...) {
        }
    };
    // A text that is not a number stays as it is, for the save to refuse.
    box.on_got_focus = [b, shared] {
        try {
            std::optional<std::string> d = plain_digits(b->text(), *shared);
            if (!d) return;
            // A zero value empties the box for typing ("0" becomes ""); other digits, leading
            // zeros included, stay as they are.
            if (leading_number(*d) == 0) d->clear();
            b->set_text(*d);
        } catch (...) {
        }
    };
    box.on_key_press = [shared](int& key) {
        try {
            // Enter is dropped (key set to 0) and the focus moves on. Without enter_focus, the key
            // goes to solo_numeri like any other.
            if (key == forms::keys::enter && shared->enter_focus) {
                key = 0;
                shared->enter_focus->set_focus();
                return;
            }
            solo_numeri(key);
        } catch (...) {
            // A failing key handler drops the key rather than let it reach the box.
            key = 0;
        }
    };
    box.on_lost_focus = [b, shared] {
        try {
            std::string d = b->text();
            if (!all_digits(d)) return;
            // An empty box becomes "0" before formatting, so leaving an emptied box shows the
            // display form of zero.
            if (d.empty()) d = "0";
            b->set_text(shared->format ? shared->format(d) : d);
        } catch (...) {
        }
    };
}

// ---- record grids ----

void Carica_Griglia(forms::Grid& grid, std::span<const GridColumn> columns, int records,
                    const std::function<std::string(int record, int column)>& cell) {
    const int cols = static_cast<int>(columns.size());
    grid.set_cols(cols);
    // One header row plus one row per record: 0 records leave the headers alone.
    grid.set_rows(records + 1);
    for (int c = 0; c < cols; ++c) {
        grid.set_col_width(c, columns[static_cast<std::size_t>(c)].width_twips);
        grid.set_text_matrix(0, c, lang_or(columns[static_cast<std::size_t>(c)].key,
                                           columns[static_cast<std::size_t>(c)].english));
    }
    for (int r = 1; r <= records; ++r) {
        grid.set_text_matrix(r, 0, std::to_string(r));
        // cell is never asked for column 0, which always holds the record number r.
        for (int c = 1; c < cols; ++c) grid.set_text_matrix(r, c, cell(r, c));
    }
}

void evidenzia_record(forms::Grid& grid, int& shown, int n) {
    const int last = grid.cols() - 1;
    // A shown value of 0 or one past the rows (a grid reloaded with fewer records) skips the
    // whitening; row n itself is not checked.
    if (shown > 0 && shown < grid.rows())
        for (int c = 1; c <= last; ++c) grid.set_cell_back_color(shown, c, forms::colors::white);
    for (int c = 1; c <= last; ++c) grid.set_cell_back_color(n, c, forms::colors::cyan);
    shown = n;
}

}  // namespace tavolex
