// clsFileDialog: the open-file dialog's in-out arguments over the prompts,
// and the path functions.

#include <gtest/gtest.h>

#include <string>

#include "core/clsFileDialog.h"
#include "platform/UserPrompts.h"

namespace vesk {
namespace {

// Answers queued files and keeps the request.
class AnsweringDialog : public UserPrompts {
public:
    // Answers OK to whatever is asked and keeps no trace of it, so a test in this file cannot tell
    // that a box was shown.
    BoxResult MessageBox(const std::string&, const std::string&, BoxButtons, BoxIcon) override {
        return BoxResult::OK;
    }
    // Keeps a copy of the request for the checks made after the call, then returns the prepared
    // answer. The answer is not used up, so a second call would get the same one.
    OpenFileAnswer ShowOpenFileDialog(const OpenFileRequest& r) override {
        request = r;
        return answer;
    }
    OpenFileRequest request;
    // Must be filled before the dialog is opened. Left as constructed it stands for a cancelled
    // dialog, which is what the cancel test relies on.
    OpenFileAnswer answer;
};

TEST(FileDialog, PathFunctionsWithEitherSeparator) {
    AnsweringDialog prompts;  // not asked here
    clsFileDialog d(prompts);
    struct Case {
        const char* path;
        const char* withSlash;
        const char* withoutSlash;
        const char* name;
    } cases[] = {
        {"/home/op/News/news.mp3", "/home/op/News/", "/home/op/News", "news.mp3"},
        {"C:\\VESK\\News\\news.mp3", "C:\\VESK\\News\\", "C:\\VESK\\News", "news.mp3"},
        // A folder ending in its separator gives its parent.
        {"/home/op/News/", "/home/op/", "/home/op", ""},
        {"C:\\VESK\\News\\", "C:\\VESK\\", "C:\\VESK", ""},
        {"news.mp3", "", "", "news.mp3"},
        {"/news.mp3", "/", "", "news.mp3"},
    };
    // The separator found last decides the split, and the flag says whether it stays. For
    // "/news.mp3" that gives "/" with it and an empty folder without it; a bare "news.mp3" has no
    // separator and gives an empty folder both ways.
    for (const Case& c : cases) {
        EXPECT_EQ(d.RetOnlyPath(c.path, true), c.withSlash) << c.path;
        EXPECT_EQ(d.RetOnlyPath(c.path, false), c.withoutSlash) << c.path;
        EXPECT_EQ(d.RetOnlyFilename(c.path), c.name) << c.path;
    }
    // The path comes back unchanged, blanks included; no shortened form is made.
    EXPECT_EQ(d.VBGetShortPathName("/home/op/My News/a b.mp3"), "/home/op/My News/a b.mp3");
}

TEST(FileDialog, FlagsFromTheArgumentsWithoutHookAndTemplate) {
    EXPECT_EQ(clsFileDialog::DialogFlags(true, true, true, true, 0), 0x1000 | 0x200 | 0x1 | 0x4);
    // With the first three arguments false, the fourth still adds 0x4. Of the caller's own bits
    // 0x800 passes through, while 0x20 and 0x40 are taken out.
    EXPECT_EQ(clsFileDialog::DialogFlags(false, false, false, true, 0x20 | 0x40 | 0x800),
              0x800 | 0x4);
}

TEST(FileDialog, ChosenFileFillsTheInOutArguments) {
    AnsweringDialog prompts;
    prompts.answer = {{"/data/News/b.mp3"}, 2, false};
    std::string name, title = "news.mp3", filter = "All Files (*.*):*.*|MP3 Files (*.mp3):*.mp3";
    bool readOnly = false;
    // The index is sent in as 1 and answered with 2, so the check below proves that the answer
    // replaces it.
    int index = 1, flags = 0x20;
    ASSERT_TRUE(clsFileDialog(prompts).VBGetOpenFileName(name, title, false, false, readOnly, true,
                                                         filter, index, "/data/News/",
                                                         "Choose", "MP3", -1, flags));
    // The request: "|" and ":" both separate, the suggestion in the name box.
    EXPECT_EQ(prompts.request.filter, "All Files (*.*)|*.*|MP3 Files (*.mp3)|*.mp3");
    EXPECT_EQ(prompts.request.initialName, "news.mp3");
    EXPECT_EQ(prompts.request.initialFolder, "/data/News/");
    EXPECT_EQ(prompts.request.title, "Choose");
    EXPECT_EQ(prompts.request.defaultExtension, "MP3");
    EXPECT_EQ(name, "/data/News/b.mp3");
    EXPECT_EQ(title, "b.mp3");
    EXPECT_EQ(index, 2);
    // The filter comes back cut down to the chosen pair. Index 2 counts pairs from 1, so it names
    // the MP3 pair and not the second text between the bars.
    EXPECT_EQ(filter, "MP3 Files (*.mp3)|*.mp3");
    // The 0x20 passed in is gone and 0x4 has been added: the caller gets back the flags as worked
    // out, not its own.
    EXPECT_EQ(flags, 0x4);
}

TEST(FileDialog, MultipleSelectionGivesTheZeroSeparatedList) {
    AnsweringDialog prompts;
    prompts.answer = {{"/data/a.mp3", "/data/b.mp3"}, 1, false};
    std::string name, title = "*.mp3", filter = "MP3 Files (*.mp3)|*.mp3";
    bool readOnly = false;
    int index = 1, flags = 0;
    ASSERT_TRUE(clsFileDialog(prompts).VBGetOpenFileName(name, title, true, true, readOnly, true,
                                                         filter, index, "", "", "", -1, flags));
    // The folder comes first, then the bare names, each closed by a zero byte: "/data" takes 6
    // bytes, "a.mp3" 6 and "b.mp3" 6, which makes 18. The explicit length is needed because a
    // plain C string would end at the first zero.
    EXPECT_EQ(name, std::string("/data\0a.mp3\0b.mp3\0", 18));
    EXPECT_EQ(title, "");
    EXPECT_TRUE(prompts.request.multiSelect);
}

TEST(FileDialog, CancelEmptiesTheArguments) {
    AnsweringDialog prompts;
    // The arguments start with values so that the checks below show them being cleared, not merely
    // left empty.
    std::string name = "x", title = "news.mp3", filter = "MP3 Files (*.mp3)|*.mp3";
    bool readOnly = false;
    int index = 1, flags = 5;
    EXPECT_FALSE(clsFileDialog(prompts).VBGetOpenFileName(name, title, false, false, readOnly,
                                                          true, filter, index, "", "", "", -1,
                                                          flags));
    EXPECT_EQ(name, "");
    EXPECT_EQ(title, "");
    EXPECT_EQ(filter, "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(flags, 0);
}

}  // namespace
}  // namespace vesk
