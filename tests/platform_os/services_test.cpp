/*
 * Checks RecordingServices, which records message boxes, beeps and file dialogs and answers them
 * from queues the test fills, and the process-wide services() switch set with set_services.
 */
#include "platform/os/services.h"

#include <gtest/gtest.h>

namespace tavolex::os {
namespace {

TEST(RecordingServices, AnswersFromQueueThenFirstButton) {
    RecordingServices rec;
    set_services(&rec);
    rec.next_answers.push_back(MsgAnswer::No);
    // Queued answers are used first; once the queue is empty the first button of the set answers,
    // so Yes for YesNo.
    EXPECT_EQ(services().message_box({"Save?", MsgButtons::YesNo, MsgIcon::None, ""}), MsgAnswer::No);
    EXPECT_EQ(services().message_box({"Again?", MsgButtons::YesNo, MsgIcon::None, ""}), MsgAnswer::Yes);
    services().beep();
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, "Save?");
    EXPECT_EQ(rec.beeps, 1);
    set_services(nullptr);
    // With nullptr installed, the default services answer Ok to an Ok box.
    EXPECT_EQ(services().message_box({"x", MsgButtons::Ok, MsgIcon::None, ""}), MsgAnswer::Ok);
}

TEST(RecordingServices, FileDialogsAnswerFromQueueThenCancel) {
    RecordingServices rec;
    rec.next_files.push_back("/tmp/a.csv");
    rec.next_files.push_back(std::nullopt);
    FileDialogCall call{FileDialogKind::Save, "Export", "File CSV(*.csv)|*.csv", "old.csv", ""};
    EXPECT_EQ(rec.file_dialog(call), std::optional<std::string>("/tmp/a.csv"));
    // A queued nullopt reads as cancel, and an empty queue cancels too; all three calls are still
    // recorded.
    EXPECT_EQ(rec.file_dialog(call), std::nullopt);
    EXPECT_EQ(rec.file_dialog(call), std::nullopt);
    ASSERT_EQ(rec.file_dialogs.size(), 3u);
    EXPECT_EQ(rec.file_dialogs[0].file_name, "old.csv");
    EXPECT_EQ(rec.file_dialogs[0].kind, FileDialogKind::Save);
    NullServices null;
    // NullServices cancels a file dialog as well.
    EXPECT_EQ(null.file_dialog(call), std::nullopt);
}

}  // namespace
}  // namespace tavolex::os
