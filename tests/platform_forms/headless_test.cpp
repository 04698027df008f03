// The behaviour suite against the headless controls, plus what only the headless layer has.
#include "tests/platform_forms/behaviour_suite.h"

#include <gmock/gmock.h>

namespace tavolex::forms::testing {
namespace {

// Acts on the headless controls through their own user methods and reads their properties back, so
// the suite checks the layer's logic without any window system.
class HeadlessDriver : public Driver {
public:
    void type(EditableText& box, std::string_view chars) override { box.type(chars); }
    void click(Button& b) override { b.click(); }
    void click(CheckBox& c) override { c.click(); }
    void click(OptionButton& o) override { o.click(); }
    void click(Label& l) override { l.click(); }
    void choose(ComboBox& c, int item) override { c.choose(item); }
    void click_tab(TabStrip& t, int tab) override { t.click_tab(tab); }
    void click_cell(Grid& g, int row, int col) override { g.click_cell(row, col); }
    void close(Form& f) override { f.close(); }
    std::string shown_text(EditableText& box) override { return box.text(); }
    std::string shown_caption(Control& c) override { return c.caption(); }
    int shown_value(CheckBox& c) override { return c.value(); }
    bool shown_value(OptionButton& o) override { return o.value(); }
    int shown_list_index(ComboBox& c) override { return c.list_index(); }
    int shown_list_count(ComboBox& c) override { return c.list_count(); }
    int shown_tab(TabStrip& t) override { return t.tab(); }
    std::string shown_cell(Grid& g, int row, int col) override { return g.text_matrix(row, col); }
    int shown_rows(Grid& g) override { return g.rows(); }
    bool shown_enabled(Control& c) override { return c.enabled(); }
    bool shown_visible(Control& c) override { return c.visible(); }
    bool shown_visible(Form& f) override { return f.visible(); }
};

// Runs the behaviour suite once with this driver; the name generator gives that single instance
// the name "driver".
INSTANTIATE_TEST_SUITE_P(Headless, FormsBehaviour,
                         ::testing::Values(DriverFactory([] { return std::make_unique<HeadlessDriver>(); })),
                         [](const auto&) { return std::string("driver"); });

// Each test records the OS services it calls, and teardown drops every window before the services
// are removed.
struct Headless : ::testing::Test {
    void SetUp() override { os::set_services(&rec); }
    void TearDown() override {
        reset_windows();
        os::set_services(nullptr);
    }
    os::RecordingServices rec;
};

TEST_F(Headless, ModalRunsTheQueuedActionAndUserActionsNeedAShownWindow) {
    TestForm& f = window<TestForm>();
    // The window is not shown yet, so a user click does nothing and logs nothing.
    f.C_Ok.click();  // not shown: nothing happens
    EXPECT_TRUE(f.log.empty());
    // The queued action runs when the modal window starts; clicking Close unloads the form, so
    // show_modal returns with the form unloaded once and no longer modal.
    queue_modal_action([](Form& w) { static_cast<TestForm&>(w).C_Close.click(); });
    f.show_modal();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.unloads, 1);
    EXPECT_FALSE(f.modal());
}

TEST_F(Headless, HandlerErrorsGoToTheSinkAndTheActionGoesOn) {
    std::vector<std::string> errors;
    set_error_sink([&](const std::string& e) { errors.push_back(e); });
    TestForm& f = window<TestForm>();
    f.show();
    f.E_Text.on_change = [] { throw Error("boom"); };
    // The handler throws after the text has changed: the typed "a" stays, and the error, with its
    // message "boom", goes to the sink once.
    f.E_Text.type("a");
    EXPECT_EQ(f.E_Text.text(), "a");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The sink refers to this test's local vector, so it is removed before the vector goes away.
    set_error_sink(nullptr);
}

// A backend that fails to show one control's change still gets every other control's, then and
// at the next handler's end.
TEST_F(Headless, AChangeTheBackendFailsToShowHoldsBackNoOtherControl) {
    // Throws for E_Text's change and records the name of every other control whose change it is
    // asked to show.
    struct FailingBackend : Backend {
        void form_loaded(Form&) override {}
        void form_unloaded(Form&) override {}
        void form_visibility(Form&) override {}
        void run_modal(Form&) override {}
        void form_changed(Form&, Prop) override {}
        void focus_changed(Form&) override {}
        void control_changed(Control& c, Prop) override {
            if (c.name() == "E_Text") throw Error("no widget");
            shown.push_back(c.name());
        }
        std::vector<std::string> shown;
    } backend;
    std::vector<std::string> errors;
    set_error_sink([&](const std::string& e) { errors.push_back(e); });
    set_backend(&backend);
    TestForm& f = window<TestForm>();
    f.show();
    std::string digits = "1";
    // One handler changes both boxes, E_Text first, so a failure on E_Text must not stop E_Digits
    // from being shown.
    f.C_Ok.on_click = [&] {
        f.E_Text.set_text(digits);
        f.E_Digits.set_text(digits);
    };
    // The digit differs in each round, so each click is a real change; every round shows only
    // E_Digits and reports one error, two errors in all.
    for (const char* d : {"1", "2"}) {
        digits = d;
        backend.shown.clear();
        f.C_Ok.click();
        EXPECT_EQ(backend.shown, std::vector<std::string>{"E_Digits"}) << d;
    }
    EXPECT_EQ(errors.size(), 2u);
    // The backend is local to this test, so it is removed before it goes out of scope.
    set_backend(nullptr);
    set_error_sink(nullptr);
}

TEST_F(Headless, CodeBeforeTheFirstLoadStaysForItButLaterLoadsStartFromTheDesign) {
    TestForm& f = window<TestForm>();
    // A caption set by code before the first load survives that load, but after unload and show
    // the constructor's "Every control kind" is back.
    f.L_Title.set_caption("Set before loading");
    f.show();
    EXPECT_EQ(f.L_Title.caption(), "Set before loading");
    f.unload();
    f.show();
    EXPECT_EQ(f.L_Title.caption(), "Every control kind");
}

TEST_F(Headless, CaretEditingFollowsSelection) {
    TestForm& f = window<TestForm>();
    f.show();
    f.E_Text.set_text("abcd");
    // Selecting from 1 for 2 characters of "abcd" selects "bc"; typing "X" replaces it with "aXd"
    // and leaves the caret after X, at 2.
    f.E_Text.set_sel_start(1);
    f.E_Text.set_sel_length(2);
    EXPECT_EQ(f.E_Text.sel_text(), "bc");
    f.E_Text.type("X");
    EXPECT_EQ(f.E_Text.text(), "aXd");
    EXPECT_EQ(f.E_Text.sel_start(), 2);
    // Two backspaces from caret 2 remove "X" and then "a", leaving "d" with the caret at 0.
    f.E_Text.type("\x08\x08");
    EXPECT_EQ(f.E_Text.text(), "d");
    f.E_Text.type("\x08");  // caret at 0: nothing to remove, no Change
    EXPECT_EQ(f.E_Text.text(), "d");
    f.E_Digits.set_text("12");
    // The pasted "12345678" is cut to E_Digits' MaxLength of 5, giving "12345", and the selection
    // start is 1 afterwards.
    f.E_Digits.user_replace_text("12345678", 1);  // a paste is cut to MaxLength
    EXPECT_EQ(f.E_Digits.text(), "12345");
    EXPECT_EQ(f.E_Digits.sel_start(), 1);
    // A locked box takes no typed character: "z" leaves "d".
    f.E_Text.set_locked(true);
    f.E_Text.type("z");
    EXPECT_EQ(f.E_Text.text(), "d");
}

// A typed list that takes only its items keeps its text against typed keys, a paste, a cut or a
// deleted text, while code and a pick still change it; and a text tells whether it is the user's
// own edit.
TEST_F(Headless, AListOfItemsOnlyTakesNoTextFromTheUserAndATextTellsWhoSetIt) {
    TestForm& f = window<TestForm>();
    // Items-only is set before the first show, so this load keeps it.
    f.Cmb_Typed.set_items_only(true);
    f.show();
    for (const char* s : {"1", "2"}) f.Cmb_Typed.add_item(s);
    f.Cmb_Typed.set_text("0");
    EXPECT_FALSE(f.Cmb_Typed.text_by_user());
    f.log.clear();
    // A typed key, a paste and an empty replacement all leave "0"; KeyUp still fires and reads
    // "0", but no Change is logged.
    f.Cmb_Typed.type("2");
    f.Cmb_Typed.user_replace_text("abc");
    f.Cmb_Typed.user_replace_text("");
    EXPECT_EQ(f.Cmb_Typed.text(), "0");
    EXPECT_THAT(f.log, ::testing::Contains("Cmb_Typed.KeyUp:0"));
    EXPECT_THAT(f.log, ::testing::Not(::testing::Contains(::testing::StartsWith("Cmb_Typed.Change"))));
    // A pick by code changes the text even on an items-only list, and that text does not count as
    // the user's.
    f.Cmb_Typed.choose(1);
    EXPECT_EQ(f.Cmb_Typed.text(), "2");
    EXPECT_FALSE(f.Cmb_Typed.text_by_user());

    // Change already knows who made it.
    std::vector<bool> by_user;
    // text_by_user already holds the right answer inside Change: true for a typed key and a paste,
    // false for set_text.
    f.E_Text.on_change = [&] { by_user.push_back(f.E_Text.text_by_user()); };
    f.E_Text.type("a");
    f.E_Text.user_replace_text("pasted");
    f.E_Text.set_text("code");
    EXPECT_THAT(by_user, ::testing::ElementsAre(true, true, false));
    f.Cmb_Pick.add_item("x");
    f.Cmb_Pick.type("x");  // a pick-only list picks the item
    EXPECT_FALSE(f.Cmb_Pick.text_by_user());
    const std::string picked = f.Cmb_Pick.text();
    f.Cmb_Pick.user_replace_text("abc");  // and takes no other text
    EXPECT_EQ(f.Cmb_Pick.text(), picked);
    EXPECT_NE(picked, "abc");
}

TEST_F(Headless, PickOnlyListChoosesByFirstCharacter) {
    TestForm& f = window<TestForm>();
    f.show();
    for (const char* s : {"Apple", "banana", "Berry"}) f.Cmb_Pick.add_item(s);
    // "b" picks "banana" at index 1; with it chosen, "B" then picks "Berry" at index 2.
    f.Cmb_Pick.type("b");
    EXPECT_EQ(f.Cmb_Pick.list_index(), 1);
    f.Cmb_Pick.type("B");
    EXPECT_EQ(f.Cmb_Pick.list_index(), 2);
    // Cmb_Pick's KeyPress sets "x" to 0, so the key is dropped and the pick stays at 2.
    f.Cmb_Pick.type("x");  // dropped by KeyPress
    EXPECT_EQ(f.Cmb_Pick.list_index(), 2);
    // The log shows E_Text gaining focus on load and losing it when the list is typed into, then
    // one Click per pick and none for "x".
    EXPECT_THAT(f.log, ::testing::ElementsAre("Form.Load", "E_Text.GotFocus", "E_Text.LostFocus", "Cmb_Pick.Click:banana", "Cmb_Pick.Click:Berry"));
    // Removing the item before the chosen one moves the index from 2 to 1 while the text stays
    // "Berry".
    f.Cmb_Pick.remove_item(0);
    EXPECT_EQ(f.Cmb_Pick.list_index(), 1);
    EXPECT_EQ(f.Cmb_Pick.text(), "Berry");
}

// Boxes and lists as windows lay them out beside, under and away from their labels.
class NamedForm : public Form {
public:
    NamedForm() : Form("NamedForm") {}
    Label L_Price{*this, "L_Price"};
    TextBox E_Price{*this, "E_Price"};
    Label L_Max{*this, "L_Max"};
    Label L_Tax{*this, "L_Tax"};
    ComboBox Cmb_Tax{*this, "Cmb_Tax"};
    Label L_Above{*this, "L_Above"};
    TextBox E_Under{*this, "E_Under"};
    Label L_Before{*this, "L_Before"};
    Button C_Between{*this, "C_Between"};
    TextBox E_AfterButton{*this, "E_AfterButton"};
    Frame F_Box{*this, "F_Box"};
    Label L_Outside{*this, "L_Outside"};
    TextBox E_InFrame{*this, "E_InFrame"};
    TextBox E_Second{*this, "E_Second"};

protected:
    // grid(2, ...) puts a label and a control in each row; E_Price shares its cell with the L_Max
    // label beside it.
    layout::Node layout() override {
        using namespace layout;
        return column({grid(2, {L_Price, row({E_Price, L_Max}), L_Tax, Cmb_Tax}), column({L_Above, E_Under}),
                       row({L_Before, C_Between, E_AfterButton}), L_Outside, frame(F_Box, row({E_InFrame, E_Second}))});
    }
};

TEST_F(Headless, EachBoxAndListIsNamedByTheLabelBeforeIt) {
    NamedForm& f = window<NamedForm>();
    // Maps each box or list to the label that names it, and leaves out a box that has none.
    auto names = layout::naming_labels(f);
    EXPECT_EQ(names[&f.E_Price], &f.L_Price);
    // In the grid, Cmb_Tax is named by L_Tax in its own row, not by L_Max, which is the nearer
    // label beside the box above.
    EXPECT_EQ(names[&f.Cmb_Tax], &f.L_Tax);  // not the limit beside the box above
    EXPECT_EQ(names[&f.E_Under], &f.L_Above);
    // A button between L_Before and E_AfterButton stops the label from naming the box.
    EXPECT_EQ(names.count(&f.E_AfterButton), 0u);
    // L_Outside lies outside the frame, so it names nothing inside it, and E_Second follows a box
    // rather than a label.
    EXPECT_EQ(names.count(&f.E_InFrame), 0u);
    EXPECT_EQ(names.count(&f.E_Second), 0u);
}

// The program opens a window by name as its load leaves it; only the screenshot program's step
// puts the sample data in.
TEST_F(Headless, RegistryOpensWindowsWithoutTheirSampleState) {
    // Finds a registered entry by name and throws std::runtime_error when none has it.
    const auto entry = [](const std::string& name) -> const WindowEntry& {
        for (const WindowEntry& e : registered_windows())
            if (e.name == name) return e;
        throw std::runtime_error("no picture " + name);
    };
    const std::size_t pictures = registered_windows().size();
    // The second registration under the same name is ignored, so the count grows by one, the name
    // is last, and the first sample filler stays.
    register_window<TestForm>("RegistryTestForm", {}, [](TestForm& w) { w.fill_sample(); });
    // A name registered twice keeps its first entry, opener and picture alike.
    register_window<TestForm>("RegistryTestForm", {}, [](TestForm& w) { w.E_Digits.set_text("2"); });
    ASSERT_EQ(registered_windows().size(), pictures + 1);
    EXPECT_EQ(registered_window_names().back(), "RegistryTestForm");

    // Opening by name shows the window as its load leaves it: empty text and an empty pick list,
    // with no sample data.
    TestForm* f = dynamic_cast<TestForm*>(open_window("RegistryTestForm"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->visible());
    EXPECT_EQ(f->E_Text.text(), "");
    EXPECT_EQ(f->Cmb_Pick.list_count(), 0);
    f->unload();
    // show_sample reuses the same window and runs the first registration's filler, so E_Digits
    // reads "1250", not "2".
    EXPECT_EQ(&show_sample(entry("RegistryTestForm")), f);
    EXPECT_EQ(f->E_Text.text(), "Caf\xe9 cr\xe8me");
    EXPECT_EQ(f->E_Digits.text(), "1250");

    EXPECT_EQ(open_window("NoSuchWindow"), nullptr);
    // Showing the sample of an entry made up here, naming a window no one registered, throws.
    EXPECT_THROW(show_sample({"Picture", "NoSuchWindow", {}, {}}), std::runtime_error);
}

TEST_F(Headless, PicturesThatCannotBeReadAreErrors) {
    TestForm& f = window<TestForm>();
    // A picture path that cannot be read throws Error, both for the form and for an image.
    EXPECT_THROW(f.set_picture("/nonexistent/Logo_Angolo.gif"), Error);
    EXPECT_THROW(f.I_Picture.set_picture("/nonexistent/x.bmp"), Error);
    // An empty path clears the picture and is not an error.
    f.I_Picture.set_picture("");
    EXPECT_EQ(f.I_Picture.picture(), "");
}

}  // namespace
}  // namespace tavolex::forms::testing
