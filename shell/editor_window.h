// The behaviour every window below the start screen shares: it replaces its parent on the screen
// and shows the parent again when it unloads, loads and saves under an error trap that logs the
// window's prefix, takes its texts from the language table, and offers help, numeric boxes,
// numbered option lists, record grids, "Save Setup" and "Send to ECR".
//
// A menu or the main window derives from ShellWindow; an editor from EditorWindow, which adds the
// buttons C_Salva, C_Invia_Ecr, C_Annulla and the help picture I_Help, already wired:
//
//     class FrmSetVatRate : public EditorWindow {
//     public:
//         FrmSetVatRate()
//             : EditorWindow("FrmSetVatRate", "Set VAT Rate", parent_window<FrmProgramMode>(),
//                            {"FrmSetVatRate Form_load: ", "FrmSetVatRate Salva: "}) {
//             L_Titolo.set_caption(english_text("FRM_SET_VAT_RATE_L_TITOLO"));
//             campo_numerico(E_Vat[1], NumericBox(99999, vat_format));
//         }
//         forms::Label L_Titolo{*this, "L_Titolo"};
//     protected:
//         void load_step() override {        // runs under the trap; the first error logs
//             set_window_picture();           // "<load prefix><description>" and ends the load
//             applica_lingua({{L_Titolo, "FRM_SET_VAT_RATE_L_TITOLO"}}, "FRM_SET_VAT_RATE_TITLE");
//             voce_numerata::carica_bit(Cmb_X, items_x, image.OptionBits10, 3);
//         }
//         void salva_step() override { ... }  // fields into PrgModeImage; Save_PrgMode follows
//         forms::layout::Node layout() override {
//             using namespace forms::layout;
//             return column({L_Titolo, ..., buttons_row()});
//         }
//     };
//     TAVOLEX_REGISTER_WINDOW(FrmSetVatRate, [](const std::string& dir) { ... });
//
// Saving is all or nothing: the base keeps a copy of the image (PrgModeImage, PluTable, PluCount,
// PluLists) before salva_step() and puts it back when salva_step() throws, so a field that fails
// (text pasted into a numeric box) leaves no half-saved record for the next save or send. Just
// throw on a bad field; nothing needs undoing by hand. salva_step_done() follows a salva_step()
// that finished, before the file write.
//
// A save that stops tells the user once, with the critical icon (the log line stays as it was):
// a box whose text cannot be stored is named by its label and its text shown, when the error is a
// BoxTextError; read a box through read_box, or throw one yourself:
//
//         const int n = read_box(Cmb_DepartmentNumber, record_number, kDepts);
//         if (!price) throw BoxTextError(E_Price1, "price 1 is not a price: " + E_Price1.text());
//
// any other error shows that the setup was not saved; a failed file write (Save_PrgMode or
// Save_PrgPlu gave false) shows its own message and no other.
//
// A window whose save goes on over a box it cannot read (the box's field keeps its value) names
// each such box with box_left_as_it_was(); after the file is written one message lists them, with
// the exclamation icon, since the rest was saved:
//
//         if (!v) { box_left_as_it_was(label_as_drawn(L_PluPage1), E_PluPage[1]); return; }
//
// A load step that did not finish disables C_Salva for that showing (one log line says why), as a
// save would store controls the load never filled. An error that reaches the base does this by
// itself; a window that traps an error inside its own load step calls load_incomplete() there:
//
//         void load_step() override {
//             if (!Carica_Record(1)) load_incomplete();   // Carica_Record logged its error
//         }
// A missing window picture (set_window_picture) is not a failed load.
//
// Menus open a child with open_child<F>() or, for a window built in a library the menu cannot
// see, open_child("FrmClass"), which shows the window registered under that name
// (TAVOLEX_REGISTER_WINDOW) and does nothing while no such window exists.
#pragma once

#include "platform/forms/forms.h"
#include "platform/os/services.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavolex {

// "Logo_Angolo.gif" in the setup folder: the background picture of most windows.
inline constexpr char kWindowPicture[] = "Logo_Angolo.gif";

// A message box with the OK button, this icon and the application's title.
void show_message(const std::string& text, os::MsgIcon icon);
inline void show_critical(const std::string& text) { show_message(text, os::MsgIcon::Critical); }

// The text of the error that a trapped step met.
std::string error_description(std::exception_ptr e);

// A save stopped at a box whose text it cannot store. what() is the save's log description; the
// message names the box by its label and shows the text it held.
class BoxTextError : public std::runtime_error {
public:
    BoxTextError(const forms::EditableText& box, const std::string& what)
        : std::runtime_error(what), box_(&box), text_(box.text()) {}
    // Named by `where` ("List 2, PLU 5") instead of its label, for a box whose label alone is not
    // enough.
    BoxTextError(const forms::EditableText& box, const std::string& what, std::string where)
        : std::runtime_error(what), box_(&box), text_(box.text()), where_(std::move(where)) {}
    const forms::EditableText& box() const { return *box_; }
    const std::string& text() const { return text_; }
    const std::string& where() const { return where_; }

private:
    const forms::EditableText* box_;
    std::string text_;
    std::string where_;
};

// A save's reading of a text of a box: read(text, args...). An error in it becomes a BoxTextError
// of that box with the same description.
template <class Read, class... Args>
decltype(auto) read_box_text(const forms::EditableText& box, std::string_view text, Read&& read, Args&&... args) {
    try {
        return std::invoke(std::forward<Read>(read), text, std::forward<Args>(args)...);
    } catch (const BoxTextError&) {
        throw;
    } catch (const std::exception& e) {
        throw BoxTextError(box, e.what());
    }
}
// A save's reading of a box: read(the box's text, args...).
template <class Read, class... Args>
decltype(auto) read_box(const forms::EditableText& box, Read&& read, Args&&... args) {
    return read_box_text(box, box.text(), std::forward<Read>(read), std::forward<Args>(args)...);
}

// The text a save reads from a list that also takes typed text. A text the user typed or pasted,
// blanks around it aside, must name one of the list's items: the item as shown, or its value alone
// with or without its point ("3" and "3." name "3. TAX3 TAXABLE", "2" the item "2" of a list of
// numbers); the save then reads that item. Any other typed text stops the save (a BoxTextError
// naming the list). An empty text, and a text the window set (a stored value that is no item),
// are read as they are.
std::string named_item(const forms::ComboBox& list);
// A save's reading of such a list: read(the item it names, args...), as read_box.
template <class Read, class... Args>
decltype(auto) read_list(const forms::ComboBox& list, Read&& read, Args&&... args) {
    const std::string text = named_item(list);
    return read_box_text(list, text, std::forward<Read>(read), std::forward<Args>(args)...);
}

// A save's check of a value whose box states a limit: above it the save stops, naming the box (by
// `where` when given), rather than store another number.
void refuse_above(const forms::EditableText& box, long long value, long long limit, std::string where = {});

// The messages of a save that stopped, in the current language: a box named by its label as the
// window shows it and its text (no label: the text alone), any other error, a failed file write.
std::string save_box_message(forms::Form& window, const BoxTextError& e);
std::string save_failed_message();
std::string save_not_written_message();

// A box that a save left as it was: where the window shows it ("List 1, PLU 7") and its text.
struct BoxLeft {
    std::string where;
    std::string text;
};
// The message after a save that left these boxes as they were, in the current language: one line
// per box, its place and its text.
std::string save_boxes_left_message(std::span<const BoxLeft> boxes);
// A label's caption as the window draws it, on one line, without its closing colon ("PLU 7:"
// gives "PLU 7").
std::string label_as_drawn(const forms::Control& label);

// Runs step; an error in it is dropped (steps whose failure the window ignores).
void skip_on_error(const std::function<void()>& step);

// Puts the help picture on an image; a missing picture leaves it empty.
void load_help_picture(forms::Image& image);

// Help of the current language (the application's help file), at a page (empty: the start
// page). A missing help file logs one line and opens the English help instead, when that is
// installed.
void apri_guida(const std::string& page = {});
// A window's page in every help book: its class name and ".html".
std::string help_page(const forms::Form& window);
// The help of the window in front (the F1 key).
void apri_guida_finestra();

struct LogPrefixes {
    std::string load;  // such as "FrmInitialMenu form_load: "
    std::string save;  // such as "FrmInitialMenu Salva: "
};

// One caption and the language key it takes its text from.
struct LangCaption {
    forms::Control& control;
    std::string_view key;
};

class ShellWindow : public forms::Form {
public:
    using ParentFn = std::function<forms::Form&()>;
    // parent: the window shown again when this one unloads (empty: none).
    ShellWindow(std::string class_name, std::string design_caption, ParentFn parent,
                LogPrefixes prefixes = {});

    // The one window object of P, as a parent.
    template <class P>
    static ParentFn parent_window() {
        return []() -> forms::Form& { return forms::window<P>(); };
    }

    // Shows child F (created when needed) without blocking, then hides this window.
    template <class F>
    F& open_child() {
        F& w = forms::window<F>();
        w.show();
        hide();
        return w;
    }
    // The same for the window registered under class_name; false (and nothing shown or hidden)
    // while no such window is built.
    bool open_child(std::string_view class_name);

    // Closes this window (its close button): unload, whose step shows the parent.
    void chiudi_form() { unload(); }
    // Shows the parent again (created when needed) without blocking.
    void torna_al_menu();

    // Sets the window picture "Logo_Angolo.gif" of the setup folder. A missing or unreadable
    // picture logs one line (the load prefix, or the class name and " form_load: ", and the
    // error) and the load goes on without it.
    void set_window_picture();

    // Captions (title_key: the window title) take their language text when it is not empty.
    void applica_lingua(std::initializer_list<LangCaption> captions, std::string_view title_key = {});
    // An option item: "n. " and the language text, else the English item (such as "0. OPEN").
    static std::string voce_lingua(int value, std::string_view key, std::string_view english_item);

    const LogPrefixes& log_prefixes() const { return prefixes_; }

protected:
    // The window's load: runs under the trap (the first error logs the load prefix and the
    // error and ends the load; the window is shown all the same).
    virtual void load_step() {}
    void form_load() override;
    // Default: torna_al_menu.
    void form_unload() override;
    // Logs prefix + the error's description; for windows that trap their own steps.
    void log_error(const std::string& prefix, std::exception_ptr e) const;

private:
    ParentFn parent_;
    LogPrefixes prefixes_;
};

// An editor: Save Setup, Send to ECR, Back and the help picture, with their design captions.
class EditorWindow : public ShellWindow {
public:
    EditorWindow(std::string class_name, std::string design_caption, ParentFn parent,
                 LogPrefixes prefixes = {});

    forms::Button C_Salva{*this, "C_Salva"};
    forms::Button C_Invia_Ecr{*this, "C_Invia_Ecr"};
    forms::Button C_Annulla{*this, "C_Annulla"};
    forms::Image I_Help{*this, "I_Help"};

    // Send to ECR: busy pointer and the three buttons disabled while send() runs; a failed send
    // shows MsgSendFailed once.
    void invia_programmazione();
    // Save Setup: salva_step() then write_file(), under the trap with the save prefix; the image
    // is put back as it was when salva_step() throws; a save that stopped shows one message.
    // Refused (one log line) after a load that did not finish.
    void salva_programmazione();
    // False from a load that did not finish to the next load.
    bool save_allowed() const { return !load_incomplete_; }

protected:
    // The focus of a window that opens: its record selector, else the first control of the tab
    // order that takes input and has no focus step that changes what it shows, else Back; never a
    // button that saves or sends, which Enter would press at once.
    forms::Control* initial_focus() override;
    // The list that picks the record on show (none: the window edits no records).
    virtual forms::Control* record_selector() { return nullptr; }
    // The help picture, then the load step under the trap; an error ends the load and disables
    // C_Salva for this showing.
    void form_load() override;
    // For a window whose load step traps its own errors: the load did not finish, so C_Salva is
    // disabled until the next load, with one log line.
    void load_incomplete();
    // Fields into the image, in the window's order; throw on a field that cannot be stored.
    virtual void salva_step() {}
    // After salva_step() finished whole, before the file is written: the image now holds what the
    // controls show, and stays so whether the write succeeds or not. A window that compares its
    // controls with what it loaded (to keep untouched bytes) takes its texts anew here.
    virtual void salva_step_done() {}
    // Default Save_PrgMode; a failed write throws, so that nothing after it (the next record) runs.
    virtual void write_file();
    // Default Send_PrgModeToEcr(true, true).
    virtual bool send();
    // For a save that goes on over a box it cannot store: the box is named, with its text, in one
    // message after the file is written (none when the save stopped or the write failed).
    void box_left_as_it_was(std::string where, const forms::EditableText& box);
    // The three buttons' language texts.
    void applica_lingua_pulsanti();
    // Back, Send to ECR and Save Setup in one row, help picture at the left.
    forms::layout::Node buttons_row();

private:
    bool load_incomplete_ = false;
    std::vector<BoxLeft> boxes_left_;  // by the save that runs
};

// Numbered option lists: items "0. NO", "1. YES"; the value of the shown item is the number
// before its first point, 0 when no item is shown.
namespace voce_numerata {
int valore(const forms::ComboBox& list);
// Item 0 and item 1; item 1 shown when the bit is set.
void carica_bit(forms::ComboBox& list, const std::string& item0, const std::string& item1,
                std::uint8_t byte, int bit);
// The items in value order; the item whose value equals the byte is shown (none when no item has
// that value).
void carica_byte(forms::ComboBox& list, std::span<const std::string> items, std::uint8_t value);
// Sets the bit when the shown value is above 0, else clears it; the other bits stay.
void salva_bit(const forms::ComboBox& list, std::uint8_t& byte, int bit);
void salva_byte(const forms::ComboBox& list, std::uint8_t& byte);
}  // namespace voce_numerata

// A text box holding a number:
//     NumericBox spec(9999, four_digits);  spec.enter_focus = &C_Salva;  campo_numerico(E_Psw, spec);
struct NumericBox {
    explicit NumericBox(long long limit_, std::function<std::string(const std::string&)> format_ = {})
        : limit(limit_), format(std::move(format_)) {}
    long long limit;  // above it: MsgValueTooHigh and the last character removed
    // Display format of the plain digits (empty: the digits as they are).
    std::function<std::string(const std::string& digits)> format;
    // Enter moves the focus here and the key is dropped (nullptr: Enter is just refused).
    forms::Control* enter_focus = nullptr;
    bool test_limit = true;    // false: no value test at all
    bool keep_text = false;    // true: the message shows but the text stays
    std::function<void()> on_change;  // after the test, such as marking a record as changed
};
// Wires Change, GotFocus, KeyPress and LostFocus of the box; errors in them change nothing more.
// Got focus shows the plain digits (empty for 0), lost focus the display format (an empty box as
// 0); a text that is neither digits nor the display form of a value (text pasted into the box)
// is left as it is by both, so that a save reading the box as a number refuses it.
void campo_numerico(forms::TextBox& box, NumericBox spec);
// The box is drawn wide enough for what it shows at its value limit: the limit's digits and their
// display form (format, when given, read at each show). campo_numerico does this itself.
void wide_for_limit(forms::TextBox& box, long long limit, std::function<std::string(const std::string& digits)> format = {});
// The number formed by the leading digits of a text (0 when none).
long long leading_number(std::string_view text);
// The text without the blanks around it.
std::string_view without_blanks_around(std::string_view text);
// The number a text typed or pasted into a box names (a record selector, a code): its leading
// digits, blanks in front of them aside (0 when none).
long long typed_number(std::string_view text);
// A record selector's text as the user changed it (typed or pasted): the record it names is shown
// when it is not the one on show (show(n)); a number above `last` becomes `last`, in the selector
// too; a text that names none shows nothing. Errors in it change nothing more.
void show_typed_record(forms::EditableText& selector, int last, int on_show, const std::function<void(int)>& show);
// A save stores what the window shows into the record its selector names: when that is not the
// record on show, the save stops, naming the selector.
void refuse_other_record(const forms::EditableText& selector, int named, int on_show);

// Record grids.
struct GridColumn {
    std::string_view key;      // header language key
    std::string_view english;  // header English text
    int width_twips = 0;
};
// Columns, rows (one header row and one row per record), widths, headers, then each record's row:
// column 0 the record number, the others cell(record, column).
void Carica_Griglia(forms::Grid& grid, std::span<const GridColumn> columns, int records,
                    const std::function<std::string(int record, int column)>& cell);
// The shown record's row goes white, row n cyan (columns 1 to the last); shown becomes n.
void evidenzia_record(forms::Grid& grid, int& shown, int n);

}  // namespace tavolex
