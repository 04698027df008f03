#include "platform/os/services.h"

#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

TEST(RecordingServices, AnswersFromQueueThenFirstButton) {
    RecordingServices rec;
    set_services(&rec);
    rec.next_answers.push_back(MsgAnswer::No);
    EXPECT_EQ(services().message_box({"Save?", MsgButtons::YesNo, MsgIcon::None, ""}), MsgAnswer::No);
    EXPECT_EQ(services().message_box({"Again?", MsgButtons::YesNo, MsgIcon::None, ""}), MsgAnswer::Yes);
    services().beep();
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, "Save?");
    EXPECT_EQ(rec.beeps, 1);
    set_services(nullptr);
    EXPECT_EQ(services().message_box({"x", MsgButtons::Ok, MsgIcon::None, ""}), MsgAnswer::Ok);
}

}  // namespace
}  // namespace tavolex::os
