/*
 * Implements the state of the forms controls. Each setter stores the value and calls changed(),
 * which hands the property to the owning Form's notify. Most setters skip the call when the value
 * is unchanged. User actions start with begin_user_action: it checks reachable(), moves the focus
 * and checks again, so the focus handlers run before KeyPress, Click or Change. EditableText holds
 * the text, caret and selection for text boxes and combo boxes, and ComboBox adds its items and
 * list index on top. save_design copies each control's state and restore_design puts it back.
 */
#include "platform/forms/controls.h"

#include "platform/forms/form.h"
#include "platform/os/services.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

namespace tavolex::forms {

namespace {

// A function-local static, so the sink exists at first use whatever the order of static
// initialisation.
std::function<void(const std::string&)>& error_sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void check_picture_file(const std::string& path) {
    // An empty path clears the picture and is not checked. For any other path, only opening the
    // file is tested; nothing is read from it.
    if (path.empty()) return;
    std::ifstream f(path, std::ios::binary);
    if (!f) throw Error("File not found: " + path);
}

const char* const invalid_call = "Invalid procedure call or argument";
const char* const invalid_value = "Invalid property value";
const char* const out_of_range = "Subscript out of range";

}  // namespace

void set_error_sink(std::function<void(const std::string&)> sink) { error_sink() = std::move(sink); }

void report_error(const std::string& where, const std::string& what) {
    std::string line = where + ": " + what;
    if (error_sink()) {
        // With a sink set, errors go only to the sink; standard error gets them only when no sink
        // is set.
        error_sink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Button: return "button";
        case Kind::Label: return "label";
        case Kind::TextBox: return "text box";
        case Kind::ComboBox: return "drop-down list";
        case Kind::CheckBox: return "check box";
        case Kind::OptionButton: return "option button";
        case Kind::Frame: return "frame";
        case Kind::Image: return "image";
        case Kind::Shape: return "shape";
        case Kind::Grid: return "grid";
        case Kind::TabStrip: return "tab strip";
        case Kind::Timer: return "timer";
        case Kind::FileDialog: return "file dialog";
        case Kind::CellView: return "cell view";
    }
    // Reached only for a value outside the listed enumerators.
    return "control";
}

// ---- Control ----

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
    // The form registers the control here and drops it in the destructor, so a control must not
    // outlive its form.
    form_.add_control(this);
}

Control::~Control() { form_.remove_control(this); }

std::string Control::full_name() const {
    // Name L_key with index 3 gives L_key(3); index -1 gives the bare name.
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::changed(Prop p) { form_.notify(*this, p); }

void Control::set_visible(bool v) {
    // Like most setters here, an unchanged value is not announced; set_tool_tip and set_font
    // announce even an equal value.
    if (b_.visible == v) return;
    b_.visible = v;
    changed(Prop::Visible);
}

void Control::set_enabled(bool e) {
    if (b_.enabled == e) return;
    b_.enabled = e;
    changed(Prop::Enabled);
}

void Control::set_caption(std::string c) {
    if (b_.caption == c) return;
    b_.caption = std::move(c);
    changed(Prop::Caption);
}

void Control::set_tool_tip(std::string t) {
    b_.tool_tip = std::move(t);
    changed(Prop::ToolTip);
}

void Control::set_fore_color(Color c) {
    if (b_.fore_color == c) return;
    b_.fore_color = c;
    changed(Prop::ForeColor);
}

void Control::set_back_color(Color c) {
    if (b_.back_color == c) return;
    b_.back_color = c;
    changed(Prop::BackColor);
}

void Control::set_font(Font f) {
    b_.font = f;
    changed(Prop::Font);
}

bool Control::reachable() const {
    // Walks up the container chain. inner is the child held directly by c, because a tab strip
    // holds its children by page and only those on the shown tab are reachable. A text box on page
    // 1 of a strip showing tab 0 is not reachable.
    if (!form_.visible() || !b_.visible || !b_.enabled) return false;
    const Control* inner = this;
    for (const Control* c = container_; c; inner = c, c = c->container_) {
        if (!c->b_.visible || !c->b_.enabled) return false;
        if (c->kind_ == Kind::TabStrip && inner->container_page_ != static_cast<const TabStrip*>(c)->tab()) return false;
    }
    return true;
}

bool Control::has_focus() const { return form_.focused() == this; }

void Control::set_focus() {
    // A user action on an unreachable control silently does nothing, but this code request throws
    // instead.
    if (!can_take_focus() || !reachable()) throw Error(invalid_call);
    form_.move_focus(this);
}

bool Control::begin_user_action() {
    if (!reachable()) return false;
    // Moving the focus runs the LostFocus and GotFocus handlers, which may hide or disable this
    // control, so reachability is asked again.
    if (can_take_focus()) form_.move_focus(this);
    return reachable();
}

// ---- Button, Label, Image ----

void Button::set_picture(std::string path) {
    // The file is checked before anything is stored, so a bad path throws and keeps the old
    // picture.
    check_picture_file(path);
    picture_ = std::move(path);
    changed(Prop::Picture);
}

void Button::click() {
    if (begin_user_action()) on_click();
}

void Button::save_design() {
    Control::save_design();
    picture_design_ = picture_;
}

void Button::restore_design() {
    Control::restore_design();
    picture_ = picture_design_;
}

void Label::click() {
    // Labels and images take no focus, so their clicks test only reachable().
    if (reachable()) on_click();
}

void Label::dbl_click() {
    if (!reachable()) return;
    // A double click raises Click first, then DblClick.
    on_click();
    on_dbl_click();
}

void Image::set_picture(std::string path) {
    check_picture_file(path);
    picture_ = std::move(path);
    changed(Prop::Picture);
}

void Image::click() {
    if (reachable()) on_click();
}

void Image::dbl_click() {
    if (!reachable()) return;
    on_click();
    on_dbl_click();
}

void Image::save_design() {
    Control::save_design();
    picture_design_ = picture_;
}

void Image::restore_design() {
    Control::restore_design();
    picture_ = picture_design_;
}

// ---- EditableText ----

void EditableText::store_text(std::string t, bool raise) {
    // An equal text gives no change, no Change event, and leaves the selection as it was.
    if (t == e_.text) return;
    e_.text = std::move(t);
    int n = static_cast<int>(e_.text.size());
    // Keeps the selection inside the new text. If the text shrinks to 3 characters, a selection at
    // 5 with length 2 becomes start 3, length 0.
    e_.sel_start = std::min(e_.sel_start, n);
    e_.sel_length = std::min(e_.sel_length, n - e_.sel_start);
    changed(Prop::Text);
    if (raise) on_change();
}

void EditableText::set_text(std::string t) {
    // Code text is cut to MaxLength only when clip_code_text is set: with a limit of 5, "ABCDEFG"
    // becomes "ABCDE".
    if (e_.clip_code_text && e_.max_length > 0 && static_cast<int>(t.size()) > e_.max_length) t.resize(e_.max_length);
    e_.sel_start = 0;
    e_.sel_length = 0;
    // Cleared before store_text, so a Change handler sees text_by_user() as false.
    e_.by_user = false;
    store_text(std::move(t), true);
}

void EditableText::set_max_length(int n) {
    if (n < 0) throw Error(invalid_value);
    e_.max_length = n;
    changed(Prop::MaxLength);
}

void EditableText::set_locked(bool l) {
    e_.locked = l;
    changed(Prop::Locked);
}

void EditableText::set_sel_start(int p) {
    int n = static_cast<int>(e_.text.size());
    // A negative start throws; a start past the end is moved to the end.
    if (p < 0) throw Error(invalid_value);
    e_.sel_start = std::min(p, n);
    e_.sel_length = 0;
    changed(Prop::Selection);
}

void EditableText::set_sel_length(int len) {
    if (len < 0) throw Error(invalid_value);
    // The length is cut to what remains after sel_start: in a text of 10, start 7 with length 5
    // gives length 3.
    e_.sel_length = std::min(len, static_cast<int>(e_.text.size()) - e_.sel_start);
    changed(Prop::Selection);
}

void EditableText::note_selection(int start, int length) {
    int n = static_cast<int>(e_.text.size());
    // Clamps rather than throws, and announces nothing, since the real control already shows this
    // selection.
    e_.sel_start = std::clamp(start, 0, n);
    e_.sel_length = std::clamp(length, 0, n - e_.sel_start);
}

std::string EditableText::sel_text() const { return e_.text.substr(e_.sel_start, e_.sel_length); }

void EditableText::set_sel_text(std::string t) {
    std::string next = e_.text;
    // Text "abcd" with selection start 1, length 2 replaced by "XY" gives "aXYd", with the caret
    // at 3.
    next.replace(e_.sel_start, e_.sel_length, t);
    e_.sel_start += static_cast<int>(t.size());
    e_.sel_length = 0;
    store_text(std::move(next), true);
    changed(Prop::Selection);
}

void EditableText::type(std::string_view chars) {
    // Each byte goes through unsigned char, so bytes above 127 arrive as 128..255 rather than
    // negative.
    for (char c : chars) type_key(static_cast<unsigned char>(c));
}

void EditableText::type_key(int key) {
    if (!begin_user_action()) return;
    int k = key;
    // KeyPress may change k; 0 drops the key's effect, but KeyUp still gets the original key.
    on_key_press(k);
    auto* combo = kind() == Kind::ComboBox ? static_cast<ComboBox*>(this) : nullptr;
    // A KeyPress handler may have hidden or disabled the control, hence reachable() again. An
    // items-only list ignores typed keys.
    if (k != 0 && !e_.locked && reachable() && !(combo && combo->items_only())) {
        if (combo && combo->style() == ComboStyle::PickOnly) {
            // A pick-only list goes to the next item that starts with the typed character.
            int n = combo->list_count();
            auto lower = [](int c) { return std::tolower(c & 255); };
            // The search starts after the current item and wraps, for at most n steps, so an empty
            // list searches nothing. Adding n makes index -1 start at item 0. Keys below 32 search
            // nothing. With Apple, Bread, Banana and Bread shown, typing b picks Banana; typing b
            // again wraps to Bread.
            for (int step = 1; step <= n && k >= 32; ++step) {
                int i = (combo->list_index() + step + n) % n;
                const std::string& it = combo->item(i);
                if (!it.empty() && lower(it[0]) == lower(k)) {
                    // Landing on the current item again changes nothing and raises no Click.
                    if (i != combo->list_index()) {
                        combo->list_index_ = i;
                        e_.by_user = false;
                        // Stored without raise: a pick raises Click, not Change.
                        store_text(it, false);
                        changed(Prop::ListIndex);
                        combo->on_click();
                    }
                    break;
                }
            }
        } else {
            std::string next = e_.text;
            int caret = e_.sel_start;
            bool edit = false;
            if (k == keys::backspace) {
                if (e_.sel_length > 0) {
                    next.erase(e_.sel_start, e_.sel_length);
                    edit = true;
                } else if (caret > 0) {
                    // With no selection, backspace removes the character before the caret and
                    // moves the caret back one; at position 0 it does nothing.
                    next.erase(caret - 1, 1);
                    --caret;
                    edit = true;
                }
            } else if (k >= 32 && k <= 255) {
                // This is the length after the key replaces the selection. With limit 5, text
                // "ABCDE" and no selection, it would be 6, so the key is refused; with one
                // character selected it replaces that character.
                int len = static_cast<int>(next.size()) - e_.sel_length + 1;
                if (e_.max_length == 0 || len <= e_.max_length) {
                    next.replace(e_.sel_start, e_.sel_length, 1, static_cast<char>(k));
                    ++caret;
                    edit = true;
                }
            }
            if (edit) {
                e_.sel_start = caret;
                e_.sel_length = 0;
                bool differs = next != e_.text;
                // by_user is set before store_text so the Change handler already sees a user edit.
                // text_changed_by_user then lets a combo box match the new text to an item.
                if (differs) e_.by_user = true;
                store_text(std::move(next), true);
                changed(Prop::Selection);
                if (differs) text_changed_by_user();
            }
        }
    }
    on_key_up(key);
}

void EditableText::user_replace_text(std::string t, int caret) {
    if (!begin_user_action() || e_.locked) return;
    if (kind() == Kind::ComboBox) {
        const auto* combo = static_cast<ComboBox*>(this);
        if (combo->items_only() || combo->style() == ComboStyle::PickOnly) return;  // only a pick changes it
    }
    // Only a text longer than the current one is cut to MaxLength; one that is not longer stays
    // whole even past the limit.
    if (e_.max_length > 0 && t.size() > e_.text.size() && static_cast<int>(t.size()) > e_.max_length) t.resize(e_.max_length);
    int n = static_cast<int>(t.size());
    // A caret of -1, or one past the end, lands at the end of the new text.
    e_.sel_start = caret < 0 ? n : std::min(caret, n);
    e_.sel_length = 0;
    bool differs = t != e_.text;
    if (differs) e_.by_user = true;
    store_text(std::move(t), true);
    if (differs) text_changed_by_user();
}

// ---- ComboBox ----

const std::string& ComboBox::item(int i) const {
    if (i < 0 || i >= list_count()) throw Error(invalid_call);
    return items_[i];
}

void ComboBox::add_item(std::string it) {
    items_.push_back(std::move(it));
    changed(Prop::Items);
}

void ComboBox::remove_item(int i) {
    if (i < 0 || i >= list_count()) throw Error(invalid_call);
    items_.erase(items_.begin() + i);
    // Removing the shown item leaves none shown, and a pick-only list also empties its text.
    // Removing an item before it keeps the same item shown: index 3 with item 1 removed becomes 2.
    if (list_index_ == i) {
        list_index_ = -1;
        if (style_ == ComboStyle::PickOnly) store_text("", false);
    } else if (list_index_ > i) {
        --list_index_;
    }
    changed(Prop::Items);
}

void ComboBox::clear() {
    items_.clear();
    list_index_ = -1;
    e_.sel_start = e_.sel_length = 0;
    e_.by_user = false;
    // Stored without raise, so clear raises no Change.
    store_text("", false);
    changed(Prop::Items);
}

void ComboBox::set_list_index(int i) {
    // -1 is allowed and shows no item, with an empty text.
    if (i < -1 || i >= list_count()) throw Error(invalid_value);
    bool differs = i != list_index_;
    list_index_ = i;
    e_.sel_start = e_.sel_length = 0;
    e_.by_user = false;
    store_text(i >= 0 ? items_[i] : std::string(), false);
    changed(Prop::ListIndex);
    // Click is raised only on a real change and only after set_click_on_code_select(true). The
    // text store itself raises no Change.
    if (differs && click_on_code_select_) on_click();
}

void ComboBox::set_text(std::string t) {
    auto it = std::find(items_.begin(), items_.end(), t);
    // The first equal item becomes the shown one, so a later duplicate is never chosen by text.
    list_index_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    changed(Prop::ListIndex);
    if (style_ == ComboStyle::PickOnly) {
        e_.sel_start = e_.sel_length = 0;
        e_.by_user = false;
        // A pick-only list can only show an item, so a text matching none becomes empty.
        store_text(list_index_ >= 0 ? t : std::string(), false);
    } else {
        // A typed-text list keeps any text and raises Change through EditableText::set_text.
        EditableText::set_text(std::move(t));
    }
}

void ComboBox::choose(int i) {
    if (!begin_user_action()) return;
    // The index is checked only after the focus moved, so a bad index throws after LostFocus and
    // GotFocus have run.
    if (i < 0 || i >= list_count()) throw Error(invalid_value);
    list_index_ = i;
    e_.sel_start = e_.sel_length = 0;
    e_.by_user = false;
    store_text(items_[i], false);
    changed(Prop::ListIndex);
    on_click();
}

void ComboBox::text_changed_by_user() {
    // After a user edit, the shown item follows the text: an exact match shows that item,
    // otherwise none is shown.
    auto it = std::find(items_.begin(), items_.end(), e_.text);
    list_index_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    changed(Prop::ListIndex);
}

void ComboBox::save_design() {
    EditableText::save_design();
    items_design_ = items_;
    list_index_design_ = list_index_;
}

void ComboBox::restore_design() {
    EditableText::restore_design();
    items_ = items_design_;
    list_index_ = list_index_design_;
}

// ---- CheckBox, OptionButton ----

void CheckBox::set_value(int v) {
    if (v < 0 || v > 2) throw Error(invalid_value);
    // Setting the same value raises no Click.
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    on_click();
}

void CheckBox::click() {
    if (!begin_user_action()) return;
    // A ticked box becomes clear; a clear or grey box (0 or 2) becomes ticked.
    value_ = value_ == 1 ? 0 : 1;
    changed(Prop::Value);
    on_click();
}

void CheckBox::save_design() {
    Control::save_design();
    value_design_ = value_;
}

void CheckBox::restore_design() {
    Control::restore_design();
    value_ = value_design_;
}

void OptionButton::store(bool v) {
    if (v) {
        // Scans every control of the form for the same group and clears each set button,
        // announcing each one; other groups are untouched.
        for (Control* c : form().controls()) {
            if (c != this && same_group(*c)) {
                auto* o = static_cast<OptionButton*>(c);
                if (o->value_) {
                    o->value_ = false;
                    o->changed(Prop::Value);
                }
            }
        }
    }
    value_ = v;
    changed(Prop::Value);
}

void OptionButton::set_value(bool v) {
    if (v == value_) return;
    store(v);
    // Setting false raises nothing; becoming true raises Click once.
    if (v) on_click();
}

void OptionButton::click() {
    if (!begin_user_action()) return;
    // A click on a button that is already set raises Click again without changing anything.
    if (!value_) store(true);
    on_click();
}

void OptionButton::save_design() {
    Control::save_design();
    value_design_ = value_;
}

void OptionButton::restore_design() {
    Control::restore_design();
    value_ = value_design_;
}

// ---- Grid ----

const Grid::Cell& Grid::cell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw Error(out_of_range);
    return cells_[static_cast<size_t>(r) * cols_ + c];
}

Grid::Cell& Grid::cell(int r, int c) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw Error(out_of_range);
    return cells_[static_cast<size_t>(r) * cols_ + c];
}

void Grid::reshape(int rows, int cols) {
    // Only a change of column count moves cells, since the row-major positions shift. With the
    // same count, resize keeps the rows in place and adds or drops whole rows at the end. New
    // columns start with width -1.
    if (cols != cols_) {
        std::vector<Cell> next(static_cast<size_t>(rows) * cols);
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                next[static_cast<size_t>(r) * cols + c] = std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
        cells_ = std::move(next);
        widths_.resize(cols, -1);
    } else {
        cells_.resize(static_cast<size_t>(rows) * cols);
    }
    rows_ = rows;
    cols_ = cols;
    // The current cell and the top row are pulled back inside the new shape: going from 10 rows to
    // 4 with row_ 8 gives row_ 3.
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, cols_ - 1);
    top_row_ = std::clamp(top_row_, std::min(fixed_rows_, rows_ - 1), rows_ - 1);
    last_row_ = -1;
    changed(Prop::GridShape);
}

void Grid::set_rows(int n) {
    // n below 1 or below the fixed row count throws; the same count does nothing.
    if (n < 1 || n < fixed_rows_ + (fixed_rows_ > 0 ? 0 : 1)) throw Error(invalid_value);
    if (n != rows_) reshape(n, cols_);
}

void Grid::set_cols(int n) {
    if (n < 1 || n < fixed_cols_) throw Error(invalid_value);
    if (n != cols_) reshape(rows_, n);
}

void Grid::set_fixed_rows(int n) {
    // At least one row must stay outside the fixed ones, and the top row is pushed below them.
    if (n < 0 || n >= rows_) throw Error(invalid_value);
    fixed_rows_ = n;
    top_row_ = std::max(top_row_, n);
    changed(Prop::GridShape);
}

void Grid::set_fixed_cols(int n) {
    if (n < 0 || n >= cols_) throw Error(invalid_value);
    fixed_cols_ = n;
    changed(Prop::GridShape);
}

const std::string& Grid::text_matrix(int r, int c) const { return cell(r, c).text; }

void Grid::set_text_matrix(int r, int c, std::string t) {
    Cell& x = cell(r, c);
    if (x.text == t) return;
    x.text = std::move(t);
    // last_row_ names the changed row, so the backend can redraw just that row.
    last_row_ = r;
    changed(Prop::Cells);
}

Color Grid::cell_back_color(int r, int c) const { return cell(r, c).back; }

void Grid::set_cell_back_color(int r, int c, Color color) {
    Cell& x = cell(r, c);
    if (x.back == color) return;
    x.back = color;
    last_row_ = r;
    changed(Prop::Cells);
}

Color Grid::cell_fore_color(int r, int c) const { return cell(r, c).fore; }

void Grid::set_cell_fore_color(int r, int c, Color color) {
    Cell& x = cell(r, c);
    if (x.fore == color) return;
    x.fore = color;
    last_row_ = r;
    changed(Prop::Cells);
}

int Grid::col_width(int c) const {
    if (c < 0 || c >= cols_) throw Error(out_of_range);
    return widths_[c];
}

void Grid::set_col_width(int c, int twips) {
    if (c < 0 || c >= cols_) throw Error(out_of_range);
    widths_[c] = twips;
    changed(Prop::ColWidth);
}

void Grid::set_row(int r) {
    if (r < 0 || r >= rows_) throw Error(invalid_value);
    row_ = r;
    changed(Prop::CurrentCell);
}

void Grid::set_col(int c) {
    if (c < 0 || c >= cols_) throw Error(invalid_value);
    col_ = c;
    changed(Prop::CurrentCell);
}

void Grid::set_top_row(int r) {
    if (r < 0 || r >= rows_) throw Error(invalid_value);
    // The top row never lies among the fixed rows: with 1 fixed row, set_top_row(0) gives 1.
    top_row_ = std::max(r, std::min(fixed_rows_, rows_ - 1));
    changed(Prop::TopRow);
}

void Grid::click_cell(int r, int c) {
    if (!begin_user_action()) return;
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw Error(invalid_value);
    // A click on a fixed cell lands on the first scrolling cell: with 1 fixed row and 1 fixed
    // column, click_cell(0,0) makes (1,1) current.
    row_ = std::max(r, std::min(fixed_rows_, rows_ - 1));
    col_ = std::max(c, std::min(fixed_cols_, cols_ - 1));
    changed(Prop::CurrentCell);
    on_click();
}

void Grid::save_design() {
    Control::save_design();
    // The whole design goes into one heap copy; restore_design leaves the grid state as it is
    // before the first save.
    design_ = std::make_unique<Design>(Design{rows_, cols_, fixed_rows_, fixed_cols_, row_, col_, top_row_, cells_, widths_});
}

void Grid::restore_design() {
    Control::restore_design();
    if (!design_) return;
    rows_ = design_->rows;
    cols_ = design_->cols;
    fixed_rows_ = design_->fixed_rows;
    fixed_cols_ = design_->fixed_cols;
    row_ = design_->row;
    col_ = design_->col;
    top_row_ = design_->top_row;
    cells_ = design_->cells;
    widths_ = design_->widths;
    last_row_ = -1;
}

// ---- TabStrip ----

void TabStrip::set_tabs(int n) {
    if (n < 1) throw Error(invalid_value);
    captions_.resize(n);
    // Fewer tabs pull the current tab back to the last one, without a Click.
    if (tab_ >= n) tab_ = n - 1;
    changed(Prop::TabCount);
}

void TabStrip::set_tab(int t) {
    if (t < 0 || t >= tabs()) throw Error(invalid_value);
    if (t == tab_) return;
    int previous = tab_;
    tab_ = t;
    changed(Prop::Tab);
    // Click gets the tab shown before: moving from tab 0 to tab 2 passes 0.
    on_click(previous);
}

const std::string& TabStrip::tab_caption(int t) const {
    if (t < 0 || t >= tabs()) throw Error(invalid_value);
    return captions_[t];
}

void TabStrip::set_tab_caption(int t, std::string c) {
    if (t < 0 || t >= tabs()) throw Error(invalid_value);
    captions_[t] = std::move(c);
    changed(Prop::TabCaption);
}

void TabStrip::click_tab(int t) {
    if (begin_user_action()) set_tab(t);
}

void TabStrip::dbl_click_tab(int t) {
    if (!reachable()) return;
    // click_tab does its own focus step, and DblClick follows it.
    click_tab(t);
    on_dbl_click();
}

void TabStrip::save_design() {
    Control::save_design();
    captions_design_ = captions_;
    tab_design_ = tab_;
}

void TabStrip::restore_design() {
    Control::restore_design();
    captions_ = captions_design_;
    tab_ = tab_design_;
}

// ---- Timer ----

void Timer::set_interval(int ms) {
    if (ms < 0) throw Error(invalid_value);
    interval_ = ms;
    waited_ = 0;
    changed(Prop::Timer);
}

void Timer::set_enabled(bool on) {
    // Setting the same state does not restart the period.
    if (on == enabled()) return;
    waited_ = 0;
    Control::set_enabled(on);
    changed(Prop::Timer);
}

// A timer needs its window loaded, so it does not fire from an unloaded window.
bool Timer::running() const { return enabled() && interval_ > 0 && form().loaded(); }

void Timer::elapse(int ms) {
    if (!running()) return;
    waited_ += ms;
    // running() is asked on each pass because a handler may stop the timer, and leftover time
    // carries over. With interval 100, elapse(250) raises Timer twice and keeps 50.
    while (running() && waited_ >= interval_) {
        waited_ -= interval_;
        on_timer();
    }
}

void Timer::tick() {
    if (running()) on_timer();
}

void Timer::save_design() {
    Control::save_design();
    interval_design_ = interval_;
}

void Timer::restore_design() {
    Control::restore_design();
    interval_ = interval_design_;
    // The period restarts with the design interval.
    waited_ = 0;
}

// ---- FileDialog ----

namespace {
bool run_file_dialog(FileDialog& d, os::FileDialogKind kind) {
    // The dialog starts from the current title, filter, file name and folder.
    os::FileDialogCall call{kind, d.title, d.filter, d.file_name, d.initial_dir};
    std::optional<std::string> chosen = os::services().file_dialog(call);
    // No answer or an empty one counts as cancelled, and file_name keeps its old value.
    if (!chosen || chosen->empty()) return false;
    d.file_name = *chosen;
    return true;
}
}  // namespace

bool FileDialog::show_open() { return run_file_dialog(*this, os::FileDialogKind::Open); }
bool FileDialog::show_save() { return run_file_dialog(*this, os::FileDialogKind::Save); }

}  // namespace tavolex::forms
