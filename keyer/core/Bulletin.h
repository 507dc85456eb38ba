#pragma once
// The bulletin player: an MP3 news or event bulletin played on the media
// device "mp3" with the transmitter keyed, paused (unkeyed, the Play lamp
// blinking) and resumed, and stopped, while the strip pbxNews(1) shows the
// playing time (lblNews(0)) and the file's scrolling information line
// (lblNews(1)). Bulletins are imported into the News folder or loaded where
// they lie from the bulletin menu of the bar pbxNews(0).

#include <cstdint>
#include <string>

namespace vesk {

class ZelvoControl;

inline constexpr const char* kBulletinDevice = "mp3";
inline constexpr const char* kNewsFolder = "News";

// The playing time of whole seconds as the strip shows it: "00:59",
// "01:00", "100:00".
std::string BulletinTimeText(int64_t seconds);

// A bulletin is active from Play until Stop: on the air or paused.
bool BulletinActive(const ZelvoControl& k);

// Left button on cmdNewsPlay, cmdNewsPause, cmdNewsStop. Each acts only in
// the state it belongs to. BulletinStop is also the main Stop command's
// first step while the bulletin is on the air, and the end of the file.
void BulletinPlay(ZelvoControl& k);
void BulletinPauseResume(ZelvoControl& k);
void BulletinStop(ZelvoControl& k);

// "stop mp3", "close mp3"; the status timer stopped and the on-air flag
// cleared.
void StopBulletin(ZelvoControl& k);
// The bulletin's device paused or resumed for an identification, with its
// status timer and cmdNewsPause's tool tip; neither the on-air flag nor the
// keying changes.
void PauseResumeBulletin(ZelvoControl& k, bool paused);
// Disables the controls a bulletin must not share the keyer with (true),
// noting their states, or gives them back (false).
void ToggleNewsControls(ZelvoControl& k, bool bPlayingNews);

// One tick of TimerMP3Status and of TimerScrollTagInfo.
void BulletinStatusTick(ZelvoControl& k);
void BulletinScrollTick(ZelvoControl& k);

// The bulletin menu's two commands (the menu is ShowBulletinMenu).
void ImportMP3File(ZelvoControl& k);
void LoadMP3File(ZelvoControl& k);

// The bar's buttons and strips, the two timers, and the identification's
// pause of the bulletin.
void RegisterBulletin(ZelvoControl& k);

}  // namespace vesk
