#pragma once
// The settings dialog's second page, "Station and audio": the three sound
// devices (with a refresh of their lists and a test: a short tone on the
// chosen outputs and the recording device's input level), the call sign and
// the identification options, the PTT lead and tail and the transmit
// time-out. Each concern is a group (frame) of its own on the page, so a
// further group is one more Build step and one more branch in the event
// handlers. Like the first page it edits working copies, which the dialog's
// Apply writes back and its Cancel drops.

#include <string>
#include <vector>

#include "core/FormModel.h"
#include "store/KeyerSettings.h"

namespace vesk {

class ZelvoControl;

class StationAudioPage {
public:
    // The page's frame; its controls lie inside it.
    static constexpr const char* kFrame = "FrameStationAudio";
    static constexpr const char* kCaption = "Station and audio";
    // The first entry of each device list.
    static constexpr const char* kSystemDefault = "System default";
    // How long the test lasts: a tone on each output in turn, the input
    // level shown meanwhile.
    static constexpr int kToneMs = 700;
    static constexpr int kTestMs = 3000;

    StationAudioPage(ZelvoControl& k, FormModel& model);

    // Adds the page's controls to the dialog's model.
    void Build();
    // Fills them from the keyer's settings.
    void Load(const KeyerSettings& s);
    // Writes the working copies into s.
    void ApplyTo(KeyerSettings& s) const;

    // Operator events on the page's controls; false when the control is
    // not the page's.
    bool MouseUp(const std::string& control);
    bool ListClick(const std::string& list, int index);
    bool ScrollTo(const std::string& control, int value);
    bool TypeText(const std::string& control, const std::string& text);

    // The sound card test: running, one tick of the dialog's 500 ms test
    // timer (true while it goes on), and its end.
    bool Testing() const { return testing_; }
    bool TestTick(uint32_t now);
    void EndTest();

    const AudioSettings& WorkingAudio() const { return audio_; }

private:
    void FillDeviceLists();
    void FillDeviceList(const std::string& list, bool input, const std::string& chosen);
    std::string ChosenDevice(const std::string& list, bool input) const;
    void ShowTimes();
    void StartTest();
    void ShowLevel(float peak);

    ZelvoControl& k_;
    FormModel& m_;
    AudioSettings audio_;
    std::string callSign_;
    bool idPause_ = false;
    bool idSynch_ = true;
    // The device name behind each entry of the three lists.
    std::vector<std::string> recordNames_, transmitNames_, monitorNames_;
    bool testing_ = false;
    uint32_t testStart_ = 0;
    int testStep_ = 0;
};

}  // namespace vesk
