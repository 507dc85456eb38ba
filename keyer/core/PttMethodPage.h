#pragma once
// The settings dialog's third page, "Push-to-talk": how KEY MODE keys the
// transmitter (the serial port's RTS/DTR lines, the radio's CAT port
// through the rig library, a running rigctld, a CM108 adapter's GPIO pin),
// the fields of each method, and "Test PTT", which keys the transmitter for
// one second with what the page shows, before anything is applied.
//
// Like the other pages it edits working copies: ApplyTo writes the method
// and its fields into the dialog's working port block, Cancel drops them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/FormModel.h"
#include "port/RigModel.h"
#include "store/KeyerSettings.h"

namespace vesk {

class ZelvoControl;

class PttMethodPage {
public:
    static constexpr const char* kFrame = "FramePttMethod";
    static constexpr const char* kCaption = "Push-to-talk";
    // How long "Test PTT" keys the transmitter.
    static constexpr uint32_t kTestMs = 1000;
    // The speeds offered for the CAT port; entry 0 is the rig's own (0).
    static constexpr int32_t kSpeeds[] = {0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

    PttMethodPage(ZelvoControl& k, FormModel& model);

    // Adds the page's controls to the dialog's model.
    void Build();
    // Fills them from the keyer's settings.
    void Load(const KeyerSettings& s);
    // Writes the method and its fields into port; the other fields of the
    // block (the first page's) stay as they are.
    void ApplyTo(PortBlock& port) const;

    // Operator events on the page's controls; false when the control is not
    // the page's. page1 is the dialog's working port block: the serial
    // method's test keys its port and lines.
    bool MouseUp(const std::string& control, const PortBlock& page1);
    bool ListClick(const std::string& list, int index);
    bool TypeText(const std::string& control, const std::string& text);

    // "Test PTT": running, one tick of the dialog's test timer (true while
    // it goes on), and its end, which releases the transmitter.
    bool Testing() const { return testing_; }
    bool TestTick(uint32_t now);
    void EndTest();

    // The working copy of the method and its fields.
    const PortBlock& Working() const { return working_; }
    // The list's models after the search (the rig library's order).
    const std::vector<RigModel>& ShownModels() const { return shown_; }

private:
    void SelectMethod(PttMethod method);
    void FillModelList();
    void FillSpeedList();
    void StartTest(const PortBlock& page1);
    // Releases whatever the test keyed; the text of a release that failed,
    // else empty.
    std::string ReleaseTest();

    ZelvoControl& k_;
    FormModel& m_;
    PortBlock working_;
    std::vector<RigModel> models_, shown_;
    std::string search_;
    bool testing_ = false;
    bool testSerial_ = false;
    uint32_t testStart_ = 0;
};

}  // namespace vesk
