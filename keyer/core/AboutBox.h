#pragma once
// The About box, as logic: which program and version runs, on which system,
// from which folder, and a way to send comments by e-mail. It lives while it
// is shown: ShowAboutBox builds it, calls Load() and shows it modally
// (UserPrompts::ShowAboutBox); a button or the window's close box closes it.

#include <string>

#include "core/FormModel.h"
#include "core/SystemInfo.h"

namespace vesk {

class ZelvoControl;

// The program's facts.
inline constexpr const char* kProductName = "VESK-2 Voice Keyer";
inline constexpr const char* kFileDescription = "Digital Voice Keyer";
inline constexpr int kMajorVersion = 3;
inline constexpr int kMinorVersion = 5;

// "VESK-2 Voice Keyer, Version 3.5 Digital Voice Keyer, for " + name.
std::string AboutProgramLine(const SystemDescription& d);
// "Running on " + name + " " + version + " Build " + build + " (" + service
// pack + ")".
std::string AboutSystemLine(const SystemDescription& d);
// The mail's subject: "Comments on VESK-2 Voice Keyer, Version 3.5 Digital
// Voice Keyer, " + the system line.
std::string CommentsSubject(const SystemDescription& d);
// A new mail without a recipient, with that subject and a salutation as its
// body, both percent-encoded so that blanks and "&" reach the mail program.
std::string CommentsMailUrl(const SystemDescription& d);
// Every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(const std::string& text);

class AboutBox {
public:
    static constexpr int kWidth = 363;                  // 5445 twips
    static constexpr int kHeight = 232;                 // 3480 twips
    static constexpr uint32_t kBackColor = 0x00404000;  // dark teal, &H00BBGGRR&
    static constexpr uint32_t kTextColor = 0x00FFFFFF;
    static constexpr int kLeftTwips = 3500, kTopTwips = 3500;

    explicit AboutBox(ZelvoControl& keyer);
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    FormModel& Model() { return model_; }
    const FormModel& Model() const { return model_; }
    const SystemDescription& System() const { return system_; }

    // The box's loading: a stay-on-top main window is minimised, the system
    // described afresh, the labels filled.
    void Load();
    bool Loaded() const { return loaded_; }

    // --- Operator events -----------------------------------------------------
    // cmdSendEMail or lblEMail: a new mail to the desktop's mail program,
    // then the box closes.
    void ClickSendEMail();
    // cmdClose, or the window's close box.
    void ClickClose();

private:
    ZelvoControl& k_;
    FormModel model_;
    SystemDescription system_;
    bool loaded_ = false;
};

}  // namespace vesk
