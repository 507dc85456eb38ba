#pragma once
// The keyer's links to programs outside it: the desktop's sound mixer behind
// the two volume buttons, the help guide, and the desktop's default handler
// for an address or document.

#include <filesystem>
#include <string>

namespace vesk {

class ZelvoControl;

// <program folder>/Help/VESK-2 Voice Keyer.md
std::filesystem::path HelpFilePath(const std::filesystem::path& programFolder);

// Hands an address ("mailto:…", "https://…") or a file's path to the
// desktop's default handler for it; the result is ignored.
void OpenDocument(ZelvoControl& k, const std::string& target);

// The mixer: index 0 the recording control (the input devices), index 1 the
// volume control (the output devices). pavucontrol on the matching tab when
// it is installed, else alsamixer in a terminal; when neither can be started
// the operator is told what to install.
void OpenVolumeControl(ZelvoControl& k, int index);

// The left-button releases of cmdVolume(0) and cmdVolume(1).
void RegisterVolumeControls(ZelvoControl& k);

}  // namespace vesk
