// What handlers change reaches the real widgets once per change of state: a list refilled item by
// item is given to the toolkit whole, and what was held back is on the screen before anything
// blocks or waits on the user.
#include "platform/wx/backend.h"
#include "platform/wx/services.h"
#include "platform/wx/typed_list.h"
#include "tests/platform_forms/test_form.h"
#include "tests/platform_wx/wx_environment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavolex::forms::testing {
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Counts the rows GTK's list behind a drop-down list receives (GTK reached at run time: the build
// has no GTK headers).
class RowsInserted {
public:
    explicit RowsInserted(wxWindow* list) {
        using model_fn = void* (*)(void* combo);
        using connect_fn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                             void (*destroy)(void*, void*), int flags);
        const auto model = reinterpret_cast<model_fn>(dlsym(RTLD_DEFAULT, "gtk_combo_box_get_model"));
        const auto connect = reinterpret_cast<connect_fn>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
        if (!model || !connect) throw std::runtime_error("GTK is not there");
        model_ = model(list->GetHandle());
        handler_ = connect(model_, "row-inserted", reinterpret_cast<void (*)()>(&RowsInserted::inserted), &count, nullptr, 0);
    }
    ~RowsInserted() {
        using disconnect_fn = void (*)(void* instance, unsigned long handler);
        if (const auto disconnect = reinterpret_cast<disconnect_fn>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect")))
            disconnect(model_, handler_);
    }
    RowsInserted(const RowsInserted&) = delete;
    RowsInserted& operator=(const RowsInserted&) = delete;
    int count = 0;

private:
    static void inserted(void*, void*, void*, void* data) { ++*static_cast<int*>(data); }
    void* model_ = nullptr;
    unsigned long handler_ = 0;
};

void click(Button& b) {
    wxCommandEvent e(wxEVT_BUTTON, wx::widget_of(b)->GetId());
    send(wx::widget_of(b), e);
}

std::string shown_text(ComboBox& c) {
    wxWindow* w = wx::widget_of(c);
    if (auto* typed = dynamic_cast<wx::TypedList*>(w)) return wx::from_wx(typed->GetValue());
    return wx::from_wx(static_cast<wxChoice*>(w)->GetStringSelection());
}

unsigned shown_count(ComboBox& c) {
    wxWindow* w = wx::widget_of(c);
    if (auto* typed = dynamic_cast<wx::TypedList*>(w)) return static_cast<unsigned>(typed->items().size());
    return dynamic_cast<wxControlWithItems&>(*w).GetCount();
}

// The items a list's widget has received: the rows of GTK's list behind a pick-only list, the
// items of the whole lists given to a typed list.
class ItemsReceived {
public:
    explicit ItemsReceived(wxWindow* list) : typed_(dynamic_cast<wx::TypedList*>(list)) {
        if (typed_) {
            before_ = typed_->items_given();
        } else {
            rows_.emplace(list);
        }
    }
    int count() const { return typed_ ? static_cast<int>(typed_->items_given() - before_) : rows_->count; }

private:
    wx::TypedList* typed_;
    std::size_t before_ = 0;
    std::optional<RowsInserted> rows_;
};

// A save refills the PLU selector with 3000 numbers one by one; item by item, GTK took some 20
// minutes to be told. The handler stops adding once the widget has had more than one whole list.
TEST_F(WxOnly, AListRefilledItemByItemReachesItsWidgetAsOneList) {
    TestForm& f = window<TestForm>();
    f.show();
    for (ComboBox* list : {&f.Cmb_Typed, &f.Cmb_Pick}) {
        SCOPED_TRACE(list->name());
        constexpr int kItems = 3000;
        ItemsReceived received(wx::widget_of(*list));
        f.C_Ok.on_click = [&] {
            list->clear();
            for (int n = 1; n <= kItems && received.count() <= kItems; ++n) list->add_item(std::to_string(n));
            list->set_text("1500");
        };
        click(f.C_Ok);
        EXPECT_EQ(list->list_count(), kItems);
        EXPECT_EQ(received.count(), kItems);
        EXPECT_EQ(shown_count(*list), static_cast<unsigned>(kItems));
        EXPECT_EQ(shown_text(*list), "1500");
    }
}

// What the screen shows once a message box, event dispatch or the busy pointer has come.
class WitnessServices : public wx::WxServices {
public:
    WitnessServices() : WxServices(false) {}
    std::function<std::string()> look;
    std::vector<std::string> seen;
    os::MsgAnswer message_box(const os::MessageBoxCall& call) override {
        const os::MsgAnswer answer = WxServices::message_box(call);
        seen.push_back("box " + look());
        return answer;
    }
    void do_events() override {
        WxServices::do_events();
        seen.push_back("events " + look());
    }
    void set_busy_pointer(bool busy) override {
        WxServices::set_busy_pointer(busy);
        seen.push_back("busy " + look());
    }
};

// A handler's changes are held back, but not past a step that blocks or waits: the user sees the
// window as it stands behind a message box, while a send runs, and while events are dispatched.
TEST_F(WxOnly, WhatAHandlerChangedIsOnTheScreenBeforeAnythingBlocksOrWaits) {
    WitnessServices witness;
    os::set_services(&witness);
    TestForm& f = window<TestForm>();
    f.show();
    auto* text = static_cast<wxTextCtrl*>(wx::widget_of(f.E_Text));
    wxWindow* close = wx::widget_of(f.C_Close);
    witness.look = [&] {
        return wx::from_wx(text->GetValue()) + (close->IsThisEnabled() ? " enabled" : " disabled") + " " +
               std::to_string(shown_count(f.Cmb_Typed));
    };
    std::string after_refresh;
    f.C_Ok.on_click = [&] {
        f.E_Text.set_text("sending");
        f.C_Close.set_enabled(false);
        f.Cmb_Typed.add_item("3");
        f.refresh();  // what a send shows while it blocks
        after_refresh = witness.look();
        f.E_Text.set_text("asking");
        os::services().message_box({"Sure?", os::MsgButtons::Ok, os::MsgIcon::None, ""});
        f.E_Text.set_text("waiting");
        os::services().do_events();
        f.E_Text.set_text("busy");
        os::services().set_busy_pointer(true);
        os::services().set_busy_pointer(false);
        f.E_Text.set_text("done");
        f.C_Close.set_enabled(true);
    };
    click(f.C_Ok);
    EXPECT_EQ(after_refresh, "sending disabled 1");
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"box asking disabled 1", "events waiting disabled 1", "busy busy disabled 1",
                                                      "busy busy disabled 1"}));
    EXPECT_EQ(witness.look(), "done enabled 1");
    os::set_services(&rec);
}

}  // namespace
}  // namespace tavolex::forms::testing
