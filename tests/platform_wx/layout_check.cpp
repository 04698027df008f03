// The layout check: every registered window is shown as a real window, with each model, then
// shown again after an unload with the other model (as the user does by going back to the start
// screen and picking the other register), again in a language of longer texts, and in each
// installed translation (with the KV60, whose windows show every control). Each time:
// - every visible control lies inside the window's client area (its scrolled area, if it scrolls);
// - no two visible controls overlap unless one holds the other (a frame, a tab page, a picture);
// - no label, button, check box or option button is smaller than its text needs;
// - a text box is wide enough for as many characters as it holds and for each text it shows at its
//   value limit, in both forms (wx::box_width_for);
// - the window picture drawn at the top-left corner covers no control;
// - the window is wide enough for its title and fits the screen's work area, all of it on view
//   without scrolling;
// - each label is read by assistive technology as its caption, each text box and list as the
//   caption of its label;
// - Tab goes through it as the user reads it (tab_order_faults), and it opens with the focus on
//   neither "Save Setup" nor "Send to ECR", which Enter would press at once;
// - GTK prints no warning or critical while the window is shown (a control given less room than
//   it needs to be drawn, for one).
// A window joins by registering itself (TAVOLEX_REGISTER_WINDOW) in a library passed to
// tavolex_add_window_library().
#include "image/settings.h"
#include "platform/forms/forms.h"
#include "shell/frm_language.h"
#include "shell/lang_text.h"
#include "tests/platform_wx/wx_environment.h"
#include "platform/wx/accessibility.h"
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/text_widths.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/grid.h>

#include <algorithm>
#include <map>
#include <set>
#include <wx/notebook.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavolex {
namespace {

namespace fs = std::filesystem;

// GTK's warnings and criticals, kept until the next check reads them (and still printed). GLib is
// reached at run time, as the build has no GLib headers.
std::vector<std::string>& toolkit_complaints() {
    static std::vector<std::string> complaints;
    return complaints;
}

struct LogField {
    const char* key;
    const void* value;
    long length;
};
using LogWriter = int (*)(int level, const LogField* fields, std::size_t count, void* data);

int keep_complaints(int level, const LogField* fields, std::size_t count, void* data) {
    constexpr int kCritical = 1 << 3, kWarning = 1 << 4;  // G_LOG_LEVEL_CRITICAL, G_LOG_LEVEL_WARNING
    if (level & (kCritical | kWarning)) {
        std::string message = "GTK complained";
        for (std::size_t i = 0; i < count; ++i)
            if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].value)
                message += ": " + (fields[i].length < 0 ? std::string(static_cast<const char*>(fields[i].value))
                                                        : std::string(static_cast<const char*>(fields[i].value),
                                                                      static_cast<std::size_t>(fields[i].length)));
        toolkit_complaints().push_back(message);
    }
    static const auto print = reinterpret_cast<LogWriter>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    return print ? print(level, fields, count, data) : 1;  // G_LOG_WRITER_HANDLED
}

void listen_to_toolkit_complaints() {
    using set_writer_fn = void (*)(LogWriter writer, void* data, void (*free_data)(void*));
    if (auto set = reinterpret_cast<set_writer_fn>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"))) set(keep_complaints, nullptr, nullptr);
}

// The program's end (closing the start screen) must not end the check.
class CheckServices : public wx::WxServices {
public:
    CheckServices() : WxServices(false) {}
    void end_program() override {}
};

class CheckEnvironment : public forms::testing::WxEnvironment {
public:
    void SetUp() override {
        listen_to_toolkit_complaints();
        WxEnvironment::SetUp();
        if (::testing::Test::HasFailure() || ::testing::Test::IsSkipped()) return;
        services_ = std::make_unique<CheckServices>();
        os::set_services(services_.get());
        forms::set_error_sink([](const std::string& e) { std::cerr << "error: " << e << '\n'; });
    }

private:
    std::unique_ptr<CheckServices> services_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new CheckEnvironment);

void settle() {
    for (int i = 0; i < 10; ++i) {
        wx::dispatch_events();
        wxMilliSleep(10);
    }
}

std::string str(const wxRect& r) {
    std::ostringstream s;
    s << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
    return s.str();
}

bool holds(wxWindow* outer, wxWindow* inner) {
    for (wxWindow* p = inner->GetParent(); p; p = p->GetParent())
        if (p == outer) return true;
    return false;
}

bool shows_text(forms::Kind k) {
    using forms::Kind;
    return k == Kind::Label || k == Kind::Button || k == Kind::CheckBox || k == Kind::OptionButton;
}

struct Placed {
    forms::Control* c;
    wxRect r;  // in the window's (unscrolled) client area
};

// Tab goes through the window in the order of the model (forms::layout::tab_order, the order the
// user reads it in), and in each frame, tab page and the window itself a control Tab reaches later
// is never above an earlier one in its column.
std::vector<std::string> tab_order_faults(forms::Form& f, const std::vector<Placed>& shown) {
    constexpr int slack = 3;  // pixels of neighbours that touch
    std::vector<std::string> faults;
    const std::vector<forms::Control*> order = forms::layout::tab_order(f);
    // GTK goes through a parent's widgets in the order of its list of children.
    std::map<wxWindow*, std::vector<wxWindow*>> model;
    for (forms::Control* c : order)
        if (wxWindow* w = wx::widget_of(*c); w && c->can_take_focus() && w->GetParent()) model[w->GetParent()].push_back(w);
    for (const auto& [parent, widgets] : model) {
        std::vector<wxWindow*> children;
        for (wxWindow* w : parent->GetChildren())
            if (std::find(widgets.begin(), widgets.end(), w) != widgets.end()) children.push_back(w);
        if (children != widgets) faults.push_back("Tab goes through the controls of " + std::string(parent->GetName().utf8_str()) + " in another order than the window's");
    }
    std::map<std::pair<const forms::Control*, int>, std::vector<const Placed*>> runs;  // by container and page
    for (forms::Control* c : order)
        for (const Placed& p : shown)
            if (p.c == c && (c->can_take_focus() || c->kind() == forms::Kind::Frame)) runs[{c->container(), c->container_page()}].push_back(&p);
    for (const auto& [where, run] : runs)
        for (std::size_t i = 0; i < run.size(); ++i)
            for (std::size_t j = i + 1; j < run.size(); ++j) {
                const wxRect &a = run[i]->r, &b = run[j]->r;
                if (b.GetLeft() <= a.GetRight() && b.GetRight() >= a.GetLeft() && b.GetBottom() <= a.GetTop() + slack)
                    faults.push_back("Tab reaches " + run[j]->c->full_name() + " at " + str(b) + " after " + run[i]->c->full_name() +
                                     " at " + str(a) + ", above it");
            }
    return faults;
}

// What the user sees of the window, against the rules above.
std::vector<std::string> faults_of(forms::Form& f) {
    std::vector<std::string> faults;
    faults.swap(toolkit_complaints());
    wxWindow* frame = wx::window_of(f);
    if (!frame || !frame->IsShown()) {
        faults.push_back("the window is not shown");
        return faults;
    }
    wxWindow* root = frame->GetChildren().empty() ? frame : frame->GetChildren().front();
    wxSize area = root->GetVirtualSize();
    area.IncTo(root->GetClientSize());
    wxPoint origin = root->ClientToScreen(wxPoint(0, 0));
    auto* scrolled = dynamic_cast<wxScrollHelper*>(root);

    struct Shown {
        forms::Control* c;
        wxWindow* w;
        wxRect r;  // in the window's (unscrolled) client area
    };
    std::vector<Shown> shown;
    for (forms::Control* c : f.controls()) {
        wxWindow* w = wx::widget_of(*c);
        if (!w || !c->visible() || !w->IsShownOnScreen()) continue;
        // A frame's own screen position is that of its inside, below its caption: place each
        // widget by its position in its parent instead.
        wxRect r(w->GetParent()->GetScreenPosition() + w->GetPosition() - origin, w->GetSize());
        if (scrolled) r.SetPosition(scrolled->CalcUnscrolledPosition(r.GetPosition()));
        shown.push_back({c, w, r});
        if (r.width <= 0 || r.height <= 0) faults.push_back(c->full_name() + " has no room (" + str(r) + ")");
        if (r.x < 0 || r.y < 0 || r.GetRight() >= area.x || r.GetBottom() >= area.y)
            faults.push_back(c->full_name() + " at " + str(r) + " lies outside the client area " + std::to_string(area.x) + 'x' +
                             std::to_string(area.y));
        if (auto* nb = dynamic_cast<wxNotebook*>(w)) {
            // Every tab on view: at least its caption and a little room on either side.
            int tabs = 0;
            for (std::size_t t = 0; t < nb->GetPageCount(); ++t) tabs += nb->GetTextExtent(nb->GetPageText(t)).x + 16;
            if (r.width < tabs)
                faults.push_back(c->full_name() + " is " + std::to_string(r.width) + " wide; its tabs need " + std::to_string(tabs));
        }
        if (auto* grid = dynamic_cast<wxGrid*>(w)) {
            wxClientDC gdc(grid);
            gdc.SetFont(grid->GetLabelFont());
            // Every column on view beside the row numbers, without scrolling sideways.
            int columns = grid->GetRowLabelSize();
            for (int col = 0; col < grid->GetNumberCols(); ++col) columns += grid->GetColSize(col);
            if (columns > grid->GetGridWindow()->GetClientSize().x + grid->GetRowLabelSize())
                faults.push_back(c->full_name() + " shows " + std::to_string(grid->GetClientSize().x) + " of its " +
                                 std::to_string(columns) + " pixels of columns");
            if (grid->GetRowLabelSize() > 0) {
                std::set<wxString> numbers;
                for (int row = 0; row < grid->GetNumberRows(); ++row) numbers.insert(grid->GetRowLabelValue(row));
                for (const wxString& number : numbers)
                    if (grid->GetRowLabelSize() < gdc.GetTextExtent(number).x + 4) {
                        faults.push_back(c->full_name() + " row number \"" + std::string(number.utf8_str()) + "\" is cut");
                        break;
                    }
            }
            wxClientDC cdc(grid);
            cdc.SetFont(grid->GetDefaultCellFont());
            for (int col = 0; col < grid->GetNumberCols(); ++col) {
                const wxString header = grid->GetColLabelValue(col);
                if (grid->GetColSize(col) > 0 && grid->GetColSize(col) < gdc.GetTextExtent(header).x)
                    faults.push_back(c->full_name() + " column header \"" + std::string(header.utf8_str()) + "\" is cut");
                if (grid->GetColSize(col) <= 0) continue;
                std::set<wxString> texts;  // each text once: the PLU grid repeats a few thousand times
                for (int row = 0; row < grid->GetNumberRows(); ++row) texts.insert(grid->GetCellValue(row, col));
                for (const wxString& text : texts)
                    if (grid->GetColSize(col) < cdc.GetTextExtent(text).x + 4) {
                        faults.push_back(c->full_name() + " cell \"" + std::string(text.utf8_str()) + "\" is cut");
                        break;
                    }
            }
        }
        if (c->kind() == forms::Kind::TextBox) {
            auto& box = static_cast<forms::TextBox&>(*c);
            const int need = wx::box_width_for(w, box);
            if (r.width < need) {
                std::string what;
                if (box.shown_length() > 0)
                    what = "its " + std::to_string(box.shown_length()) + (box.numeric() ? " digits" : " characters");
                for (const std::string& text : box.limit_texts()) what += (what.empty() ? "\"" : ", \"") + text + "\"";
                faults.push_back(c->full_name() + " is " + std::to_string(r.width) + " wide; it needs " + std::to_string(need) + " for " + what);
            }
        }
        if (shows_text(c->kind()) && !c->caption().empty()) {
            wxSize best = w->GetBestSize();
            if (r.width < best.x || r.height < best.y)
                faults.push_back(c->full_name() + " \"" + c->caption() + "\" is cut: " + std::to_string(r.width) + 'x' +
                                 std::to_string(r.height) + " of " + std::to_string(best.x) + 'x' + std::to_string(best.y));
        }
    }
    // What assistive technology reads: a label its caption, a box or list the caption of its label.
    auto names = forms::layout::naming_labels(f);
    for (const Shown& s : shown) {
        std::string expected;
        if (s.c->kind() == forms::Kind::Label) expected = s.c->caption();
        else if (auto it = names.find(s.c); it != names.end()) expected = it->second->caption();
        else continue;
        expected = std::string(wx::to_wx(expected).utf8_str());
        if (wx::accessible_name(s.w) != expected)
            faults.push_back(s.c->full_name() + " is read as \"" + wx::accessible_name(s.w) + "\", not \"" + expected + "\"");
    }
    if (const forms::Control* c = f.focused(); c && (c->name() == "C_Salva" || c->name() == "C_Invia_Ecr"))
        faults.push_back("the window opens with the focus on " + c->full_name());
    std::vector<Placed> placed;
    for (const Shown& s : shown) placed.push_back({s.c, s.r});
    for (std::string& fault : tab_order_faults(f, placed)) faults.push_back(std::move(fault));
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (holds(a.w, b.w) || holds(b.w, a.w) || !a.r.Intersects(b.r)) continue;
            faults.push_back(a.c->full_name() + " at " + str(a.r) + " overlaps " + b.c->full_name() + " at " + str(b.r));
        }
    if (!f.picture().empty()) {
        wxImage pic;
        if (pic.LoadFile(wxString::FromUTF8(f.picture()))) {
            wxRect corner(0, 0, pic.GetWidth(), pic.GetHeight());
            for (const Shown& s : shown)
                if (s.r.Intersects(corner)) faults.push_back(s.c->full_name() + " at " + str(s.r) + " lies on the window picture");
        }
    }
    wxClientDC dc(frame);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    int title = dc.GetTextExtent(frame->GetLabel()).x;
    if (frame->GetSize().x < title + 96)
        faults.push_back("the window is " + std::to_string(frame->GetSize().x) + " wide; its title needs " + std::to_string(title + 96));
    wxRect work = wxDisplay(wxDisplay::GetFromWindow(frame) == wxNOT_FOUND ? 0u : static_cast<unsigned>(wxDisplay::GetFromWindow(frame)))
                      .GetClientArea();
    if (frame->GetSize().x > work.width || frame->GetSize().y > work.height)
        faults.push_back("the window (" + str(frame->GetRect()) + ") is bigger than the work area " + str(work));
    // A window too big for the work area is kept inside it and scrolls: it does not fit either.
    const wxSize needs = root->GetVirtualSize(), shows = root->GetClientSize();
    if (needs.x > shows.x || needs.y > shows.y)
        faults.push_back("the window scrolls: it shows " + std::to_string(shows.x) + 'x' + std::to_string(shows.y) + " of its " +
                         std::to_string(needs.x) + 'x' + std::to_string(needs.y));
    return faults;
}

void use_model(int model) {
    Settings& s = settings();
    s.ModelIndex = model;
    if (!s.PathDati.empty()) s.PathModel = s.PathDati + (model == 0 ? "ZORUZ40/" : "ECRKV60/");
}

// The installed pictures (the window picture among them), as the program folder holds them.
void install_pictures() {
    const std::string& setup = settings().PathSetup;
    if (setup.empty()) return;
    std::error_code ec;
    fs::create_directories(setup, ec);
    fs::copy(fs::path(TAVOLEX_INSTALLED_PROGRAM_DIR) / "Setup", setup, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

// A language whose texts are half as long again as the English ones, as German often is.
void use_longer_language() {
    for (std::string_view key : language_keys()) {
        std::string text = lang_or_english(key);
        if (!text.empty()) set_lang_text(key, text + " " + text.substr(0, text.size() / 2));
    }
}

const char* model_name(int m) { return m == 0 ? "KV40" : "KV60"; }

class LayoutCheck : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = (fs::temp_directory_path() / ("tavolex-layout-" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        toolkit_complaints().clear();  // each window answers for its own
    }
    void TearDown() override {
        for (forms::Form* f : forms::all_windows())
            if (f->visible()) f->hide();
        forms::reset_windows();
        settle();
        fs::remove_all(dir_);
    }
    const forms::WindowEntry& entry() const {
        for (const auto& e : forms::registered_windows())
            if (e.name == GetParam()) return e;
        throw std::runtime_error("no window " + GetParam());
    }
    std::string dir_;
};

std::vector<std::string> window_names() {
    std::vector<std::string> v;
    for (const auto& e : forms::registered_windows()) v.push_back(e.name);
    return v;
}

TEST_P(LayoutCheck, EveryControlIsReadableInBothModelsAndAfterAReShow) {
    for (int first : {0, 1}) {
        const forms::WindowEntry& e = entry();
        if (e.prepare) e.prepare(dir_);
        install_pictures();
        use_model(first);
        forms::Form& f = forms::show_sample(e);
        settle();
        for (const std::string& fault : faults_of(f)) ADD_FAILURE() << "shown with the " << model_name(first) << ": " << fault;
        f.unload();
        settle();
        use_model(1 - first);
        f.show();
        settle();
        for (const std::string& fault : faults_of(f))
            ADD_FAILURE() << "shown with the " << model_name(first) << ", then again with the " << model_name(1 - first) << ": "
                          << fault;
        f.unload();
        settle();
        use_longer_language();
        f.show();
        settle();
        for (const std::string& fault : faults_of(f))
            ADD_FAILURE() << "shown again in a language of longer texts: " << fault;
        reset_lang_text();
        if (first == 1) {
            use_model(1);
            for (const LanguageRow& language : kLanguages) {
                const std::string file(language.text_file);
                if (file == kLanguages[0].text_file || !fs::exists(settings().PathSetup + file)) continue;
                f.unload();
                settle();
                reset_lang_text();
                load_language_file(file);
                f.show();
                settle();
                for (const std::string& fault : faults_of(f)) ADD_FAILURE() << "shown in " << language.name << ": " << fault;
            }
            reset_lang_text();
        }
        for (forms::Form* w : forms::all_windows())
            if (w->visible()) w->hide();
        forms::reset_windows();
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutCheck, ::testing::ValuesIn(window_names()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace tavolex
