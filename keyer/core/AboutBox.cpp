/*
 * Builds the About box's texts and controls and turns a click into a prefilled mail. The
 * constructor lays out the controls with their fixed texts; Load then describes the system into
 * system_ and fills the labels that depend on it or on the executable's path. The same description
 * feeds the mail's subject, so ClickSendEMail acts only between Load and ClickClose, with loaded_
 * as the gate.
 */
#include "core/AboutBox.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "core/ExternalTools.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {

// Twips to the box's client pixels.
constexpr int Px(int twips) {
    return twips / kTwipsPerPixel;
}

Control& Label(FormModel& f, const char* name, int x, int y, int w, int h) {
    return f.Add(name, ControlKind::Label, {Px(x), Px(y), Px(w), Px(h)});
}

std::string VersionText() {
    return std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion);
}

// The running program's file.
std::filesystem::path RunningExecutable() {
    // With ec passed, a link that cannot be read gives an empty path instead of an exception, and
    // Load then shows an empty path label.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace

std::string AboutProgramLine(const SystemDescription& d) {
    return std::string(kProductName) + ", Version " + VersionText() + " " + kFileDescription +
           ", for " + d.name;
}

std::string AboutSystemLine(const SystemDescription& d) {
    return "Running on " + d.name + " " + d.version + " Build " + d.build + " (" + d.servicePack +
           ")";
}

std::string CommentsSubject(const SystemDescription& d) {
    return std::string("Comments on ") + kProductName + ", Version " + VersionText() + " " +
           kFileDescription + ", " + AboutSystemLine(d);
}

std::string PercentEncoded(const std::string& text) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative values other than EOF and %02X would
    // print a sign-extended byte; 0xC3 comes out as %C3.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            out += hex;
        }
    }
    return out;
}

std::string CommentsMailUrl(const SystemDescription& d) {
    // Only the subject and the body are encoded; the ?, = and & around them must stay bare as
    // separators. The comma of the greeting becomes %2C.
    return "mailto:?subject=" + PercentEncoded(CommentsSubject(d)) +
           "&Body=" + PercentEncoded("Hello,");
}

AboutBox::AboutBox(ZelvoControl& keyer)
    : k_(keyer), model_("About", "About VESK-2 Voice Keyer", kWidth, kHeight) {
    Label(model_, "lblAppInfo", 180, 120, 5175, 375);
    Label(model_, "lblVersion", 180, 600, 5175, 255);
    Label(model_, "lblPath", 180, 960, 5175, 495);
    Label(model_, "lblCredits", 180, 1560, 5055, 375)
        .SetText("Made by radio amateurs for radio amateurs. 73!");
    Label(model_, "lblComents", 180, 2640, 1455, 255).SetText("Send comments to:");
    Control& mail = Label(model_, "lblEMail", 1620, 2640, 1935, 255);
    mail.SetText("a new e-mail");
    mail.SetToolTip("Click here to write your comments in a new e-mail");
    Control& send = model_.Add("cmdSendEMail", ControlKind::Button,
                               {Px(120), Px(3000), Px(1215), Px(375)});
    send.SetText("&Send e-mail");
    send.SetToolTip("Click here to send your comments by e-mail");
    model_.Add("cmdClose", ControlKind::Button, {Px(4080), Px(3000), Px(1215), Px(375)})
        .SetText("&Close");
    // Runs after the last Add, as a control added later would miss the colour.
    for (const auto& c : model_.Controls()) c->SetColor(kTextColor);
}

void AboutBox::Load() {
    if (k_.Settings().Window.StayOnTop && !k_.Window().Minimised())
        k_.Window().SetMinimised(true);
    // Cleared first so that no value of an earlier Load survives in a field that the describer
    // leaves alone.
    system_ = SystemDescription{};
    if (k_.Parts().describeSystem)
        k_.Parts().describeSystem(system_);
    else
        GetSystemDescription(system_);
    std::filesystem::path exe = k_.Parts().executable;
    if (exe.empty()) exe = RunningExecutable();
    model_["lblAppInfo"].SetText(AboutProgramLine(system_));
    model_["lblVersion"].SetText(AboutSystemLine(system_));
    // Drops only the extension: /opt/keyer/vesk.bin shows as /opt/keyer/vesk.
    model_["lblPath"].SetText((exe.parent_path() / exe.stem()).string());
    loaded_ = true;
}

void AboutBox::ClickSendEMail() {
    if (!loaded_) return;
    OpenDocument(k_, CommentsMailUrl(system_));
    ClickClose();
}

void AboutBox::ClickClose() {
    loaded_ = false;
}

}  // namespace vesk
