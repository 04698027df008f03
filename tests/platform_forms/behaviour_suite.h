// One behaviour suite for the forms layer, run against the headless controls and against the wx
// adapters. A Driver performs the user's actions the way its side receives them and reads back
// what the user sees.
#pragma once

#include "tests/platform_forms/test_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavolex::forms::testing {

class Driver {
public:
    virtual ~Driver() = default;
    // After the form was shown: let the side catch up (the wx side dispatches pending events).
    virtual void settle() {}
    virtual void type(EditableText& box, std::string_view chars) = 0;
    virtual void click(Button& b) = 0;
    virtual void click(CheckBox& c) = 0;
    virtual void click(OptionButton& o) = 0;
    virtual void click(Label& l) = 0;
    virtual void choose(ComboBox& c, int item) = 0;
    virtual void click_tab(TabStrip& t, int tab) = 0;
    virtual void click_cell(Grid& g, int row, int col) = 0;
    virtual void close(Form& f) = 0;  // the window's close box

    // What is on screen.
    virtual std::string shown_text(EditableText& box) = 0;
    virtual std::string shown_caption(Control& c) = 0;
    virtual int shown_value(CheckBox& c) = 0;
    virtual bool shown_value(OptionButton& o) = 0;
    virtual int shown_list_index(ComboBox& c) = 0;
    virtual int shown_list_count(ComboBox& c) = 0;
    virtual int shown_tab(TabStrip& t) = 0;
    virtual std::string shown_cell(Grid& g, int row, int col) = 0;
    virtual int shown_rows(Grid& g) = 0;
    virtual bool shown_enabled(Control& c) = 0;
    virtual bool shown_visible(Control& c) = 0;
    virtual bool shown_visible(Form& f) = 0;
};

using DriverFactory = std::function<std::unique_ptr<Driver>()>;

class FormsBehaviour : public ::testing::TestWithParam<DriverFactory> {
protected:
    void SetUp() override;
    void TearDown() override;
    TestForm& form();
    std::unique_ptr<Driver> d;
    os::RecordingServices rec;
};

}  // namespace tavolex::forms::testing
