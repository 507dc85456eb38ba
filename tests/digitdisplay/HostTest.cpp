// The keyer's side: dbxIDTimer created by class name, or a text stand-in
// with a message when the control library is missing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "VeskDigitBoxTypes.h"
#include "shell/DigitDisplayHost.h"

namespace {

using namespace VeskDigitDisplay;

// Answers OK at once, so no dialog holds up the test run. Text and title are stored together, so
// equal indexes belong to the same message.
class RecordingPrompts : public vesk::UserPrompts {
public:
    vesk::BoxResult MessageBox(const std::string& text, const std::string& title, vesk::BoxButtons,
                               vesk::BoxIcon) override {
        texts.push_back(text);
        titles.push_back(title);
        return vesk::BoxResult::OK;
    }
    std::vector<std::string> texts;
    std::vector<std::string> titles;
};

TEST(DigitDisplayHost, CreatesTheControlByClassNameWithTheWindowsSavedValues) {
    QWidget window;
    RecordingPrompts prompts;
    auto display = vesk::DigitDisplayHost::Create(&window, &prompts,
                                                  QStringLiteral(VESK_BINARY_DIR "/bin/plugins"));
    ASSERT_TRUE(display->IsControl());
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(display->Widget()->parentWidget(), &window);
    // No setter has been called yet: four places of 13 and a colon of 5 make 57, without an
    // outline.
    EXPECT_EQ(display->Widget()->size(), QSize(57, 21));
    EXPECT_EQ(display->DigitDisplay(), "96");
    EXPECT_EQ(display->DigitColor(), dgBlue);
    EXPECT_EQ(display->DigitFormat(), dgShortTime);

    // Changing the format resizes the widget: without the colon the width falls from 57 to 4 x 13
    // = 52.
    display->SetDigitFormat(dgGeneral);
    display->SetDigitDisplay("####");
    display->SetDigitColor(dgRed);
    EXPECT_EQ(display->DigitFormat(), dgGeneral);
    EXPECT_EQ(display->DigitColor(), dgRed);
    EXPECT_EQ(display->Widget()->size(), QSize(52, 21));  // four places, no colon
    display->Move(40, 34);
    EXPECT_EQ(display->Widget()->pos(), QPoint(40, 34));
}

TEST(DigitDisplayHost, MissingLibrarySaysSoAndShowsText) {
    QWidget window;
    RecordingPrompts prompts;
    // A fresh empty folder, so the search for the library finds nothing there.
    QTemporaryDir empty;
    auto display = vesk::DigitDisplayHost::Create(&window, &prompts, empty.path());
    ASSERT_FALSE(display->IsControl());
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("VeskDigitDisplay.VeskDigitBox"), std::string::npos);
    EXPECT_EQ(prompts.titles[0], "");  // the program's title
    EXPECT_EQ(display->Widget()->parentWidget(), &window);
    // The text widget takes the size the control would have had, so the window's layout stays the
    // same.
    EXPECT_EQ(display->Widget()->size(), QSize(57, 21));

    display->SetDigitDisplay("9:59");
    // Setters apply the range rules even without the control: colour 5 becomes green and format 7
    // becomes general.
    display->SetDigitColor(5);
    display->SetDigitFormat(7);
    EXPECT_EQ(display->DigitDisplay(), "9:59");
    EXPECT_EQ(display->DigitColor(), dgGreen);
    EXPECT_EQ(display->DigitFormat(), dgGeneral);
    // The values can also be read by name from the widget itself, as Qt properties, and must agree
    // with the host's getters.
    EXPECT_EQ(display->Widget()->property("DigitDisplay").toString(), "9:59");
    EXPECT_EQ(display->Widget()->property("DigitColor").toInt(), dgGreen);
}

}  // namespace
