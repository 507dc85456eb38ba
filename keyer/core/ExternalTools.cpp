/*
 * Starts desktop programs for the keyer and falls back step by step when one cannot be used. A
 * release on a volume button leads to OpenVolumeControl, which tries a graphical mixer, then one
 * in a terminal, and ends in a message box. The desktop is reached through a pointer that may be
 * null, so it is tested before use.
 */
#include "core/ExternalTools.h"

#include "core/ZelvoControl.h"
#include "platform/Desktop.h"

namespace vesk {

namespace {

// pavucontrol's tabs: 3 output devices, 4 input devices.
constexpr const char* kMixer = "pavucontrol";
constexpr const char* kTerminal = "x-terminal-emulator";
constexpr const char* kTerminalMixer = "alsamixer";

}  // namespace

std::filesystem::path HelpFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "Help" / "VESK-2 Voice Keyer.md";
}

void OpenDocument(ZelvoControl& k, const std::string& target) {
    Desktop* d = k.DesktopServices();
    if (d == nullptr) return;
    // A colon marks an address unless the text begins with a slash: "mailto:x" goes to OpenUrl,
    // "/tmp/a:b" to OpenFolder. An empty target has no colon, so front() is not called on it.
    if (target.find(':') != std::string::npos && target.front() != '/')
        d->OpenUrl(target);
    else
        d->OpenFolder(target);
}

void OpenVolumeControl(ZelvoControl& k, int index) {
    Desktop* d = k.DesktopServices();
    const bool recording = index == 0;
    if (d != nullptr && d->HasProgram(kMixer) &&
        d->StartProgramWith(kMixer, {recording ? "--tab=4" : "--tab=3"}))
        return;
    // Also reached when pavucontrol is installed but did not start.
    if (d != nullptr && d->HasProgram(kTerminal) && d->HasProgram(kTerminalMixer) &&
        d->StartProgramWith(kTerminal,
                            {"-e", kTerminalMixer, recording ? "--view=capture" : "--view=playback"}))
        return;
    k.Prompts().MessageBox(std::string("No sound mixer could be started for the ") +
                               (recording ? "recording" : "volume") +
                               " control.\nInstall pavucontrol (or alsa-utils and a terminal) "
                               "to set the sound levels from the keyer.",
                           {}, BoxButtons::OK, BoxIcon::Information);
}

void RegisterVolumeControls(ZelvoControl& k) {
    for (int index : {0, 1}) {
        // The handler keeps a reference to k, which must outlive it, and its own copy of index.
        k.OnMouseUp(Indexed("cmdVolume", index), [&k, index](int button, int) {
            if (button == kLeftButton) OpenVolumeControl(k, index);
        });
    }
}

}  // namespace vesk
