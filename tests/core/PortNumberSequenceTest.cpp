/*
 * Checks the clock display after start-up, where the port number blinks four times before the
 * ten-minute countdown appears, and the formatting of that countdown. The tests move virtual time
 * forward and read the display either through a recorded list of changes or at chosen moments. The
 * sequence takes 3500 ms from its start, and the identification button stays disabled until it
 * ends. It can be started again later, and it leaves the number standing if the identification
 * clock is running.
 */
#include <gtest/gtest.h>

#include "KeyerFixture.h"

namespace vesk::testing_support {
namespace {

class PortNumberSequence : public KeyerTest, public ::testing::WithParamInterface<int> {
protected:
    // Display changes with their virtual time.
    void Watch(ZelvoControl& k) {
        k.Model().AddObserver([this, &k](const Control& c, ControlProperty p) {
            // Only text and format changes of this one control are recorded; it is recognised by
            // address.
            if (&c != k.C().dbxIDTimer ||
                (p != ControlProperty::Text && p != ControlProperty::Digit))
                return;
            // An entry holds the time, the text and the format, so "500 01 f0" is port 1 at half a
            // second in general format; f1 is the short time format.
            shown.push_back(std::to_string(host.Elapsed()) + " " + c.Text() + " f" +
                            std::to_string(c.DigitFormat()));
        });
    }
    std::vector<std::string> shown;
};

TEST_P(PortNumberSequence, ShowsTheNumberFourTimesThenTheCountdown) {
    const int portNumber = GetParam();
    // The file must exist before the keyer is made and started, since start-up takes the port from
    // it.
    WriteFile(folder / "DVKData" / "VESK-2.VESK",
              "[SYSTEM-SECTION]\nIO-PORT=" + std::to_string(portNumber) + "\n");
    ZelvoControl& k = Make();
    Watch(k);
    ASSERT_TRUE(k.Startup());
    char two[8];
    // The display pads to two digits: port 1 shows as "01", port 12 as "12".
    std::snprintf(two, sizeof two, "%02d", portNumber);
    const std::string n = two;
    EXPECT_FALSE(k.C().cmdStationID->Enabled());
    // One millisecond before the end the button must still be disabled.
    host.RunUntil(3499);
    EXPECT_FALSE(k.C().cmdStationID->Enabled());
    host.RunUntil(10000);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "0 10:00 f1",                        // start-up's ResetIDDisplay
                         "500 10:00 f0", "500 " + n + " f0",  // general format, then the number
                         "1000 #### f0", "1500 " + n + " f0", "2000 #### f0", "2500 " + n + " f0",
                         "3000 #### f0",
                         "3500 " + n + " f0",  // the fourth number ...
                         "3500 10:00 f0",      // ... replaced at once by the countdown
                         "3500 10:00 f1"}));
    EXPECT_TRUE(k.C().cmdStationID->Enabled());
    EXPECT_FALSE(k.TimerRuns(k.Timers().TimerInitDisplay));
}

INSTANTIATE_TEST_SUITE_P(Ports, PortNumberSequence, ::testing::Values(1, 12));

TEST_F(KeyerTest, WithTheIdentificationClockRunningTheFourthNumberStaysForTheClock) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    k.StartTimer(k.Timers().TimerIDClock);  // nothing handles its ticks yet
    // Red is set so that the blue found later proves the sequence's end recoloured the display.
    k.C().dbxIDTimer->SetDigitColor(dgRed);
    host.RunUntil(3500);
    EXPECT_EQ(k.C().dbxIDTimer->Text(), "01");
    EXPECT_EQ(k.C().dbxIDTimer->DigitColor(), dgBlue);
    EXPECT_EQ(k.C().dbxIDTimer->DigitFormat(), dgShortTime);
}

TEST_F(KeyerTest, TheSequenceCanBeReplayedWhenAPortIsChosen) {
    ZelvoControl& k = Make();
    ASSERT_TRUE(k.Startup());
    host.RunUntil(5000);
    k.Settings().Port.PortNumber = 3;
    k.StartPortNumberSequence();
    // Times count from the replay at 5000: the first number comes 500 ms later, the countdown 3500
    // ms later.
    host.RunUntil(5500);
    EXPECT_EQ(k.C().dbxIDTimer->Text(), "03");
    EXPECT_EQ(k.C().dbxIDTimer->DigitFormat(), dgGeneral);
    host.RunUntil(8500);
    EXPECT_EQ(k.C().dbxIDTimer->Text(), "10:00");
    EXPECT_EQ(k.C().dbxIDTimer->DigitFormat(), dgShortTime);
}

TEST(Countdown, FormatsTheAbsoluteDifferenceAsMinutesAndSeconds) {
    // The sign is dropped and only the seconds are padded: -65 is one minute and five seconds,
    // "1:05".
    EXPECT_EQ(FormatCountdown(-600), "10:00");
    EXPECT_EQ(FormatCountdown(5), "0:05");
    EXPECT_EQ(FormatCountdown(-65), "1:05");
    EXPECT_EQ(FormatCountdown(0), "0:00");
}

}  // namespace
}  // namespace vesk::testing_support
