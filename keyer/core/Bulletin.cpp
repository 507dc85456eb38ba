/*
 * Runs the playing of one bulletin on the media device, along with the lamps, labels, timers and
 * disabled controls that go with it. Two flags carry the state: PlayingNews while it is on the air
 * and bBulletinPaused while it is paused, and either one makes it active. BulletinPlay starts the
 * status timer, whose tick updates the time and calls BulletinStop once the device reports the end
 * or stops answering. BulletinStop is the common way out, also after a failed start, so what Play
 * changes must be undone there. Import and Load only choose the file that the next Play uses.
 */
#include "core/Bulletin.h"

#include <filesystem>
#include <vector>

#include "audio/MediaErrors.h"
#include "audio/ShortPath.h"
#include "core/PopupMenus.h"
#include "core/clsFileDialog.h"
#include "core/TransmitSwitch.h"
#include "core/ZelvoControl.h"
#include "news/BulletinFiles.h"
#include "news/MP3NewsEvent.h"

namespace vesk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPauseTip = "Pause MP3 News/Event Bulliten Play";
constexpr const char* kResumeTip = "Resume News/Event Bulliten Play";
// lblNews(0) sizes itself to its text: this many pixels a character of its
// bold face.
constexpr int kTimeCharWidth = 7;
// lblNews(1) starts 20 twips (one pixel here) right of lblNews(0).
constexpr int kInfoGap = 1;

// The controls a bulletin disables and gives back, with their states noted
// at Play.
std::vector<Control*> NewsControls(ZelvoControl& k) {
    // The order of this list matters: ToggleNewsControls notes the states by position at Play and
    // matches them by position at Stop, so both calls must build the same list.
    ZelvoControls& c = k.C();
    std::vector<Control*> v = {c.cmdMakeGroup, c.cmdReset};
    for (int n = 1; n <= 4; ++n) v.push_back(c.cmdMessage[n]);
    for (Control* x : {c.cmdMonitor, c.cmdMemo, c.cmdRecord, c.cmdPlay, c.cmdOpMode}) v.push_back(x);
    for (int n = 1; n <= 4; ++n) v.push_back(c.vsLoops[n]);
    for (int n = 1; n <= 4; ++n) v.push_back(c.vsDelay[n]);
    v.push_back(c.cmdTune);
    v.push_back(c.cmdStationID);
    return v;
}

// A command to the bulletin's device; the answer is not read.
int Send(ZelvoControl& k, const std::string& command) {
    std::string none;
    // The media code is returned all the same, because PlayBulletin needs it for the open and the
    // play. The other callers drop it: a close with nothing open, for instance, may fail without
    // harm.
    return k.Media().SendString(command, none, 0);
}

std::string Query(ZelvoControl& k, const std::string& what, int* code = nullptr) {
    std::string answer;
    // An empty result can mean a failed command as well as an empty answer. A caller that must
    // tell them apart passes code, as BulletinStatusTick does for the mode.
    const int rc = k.Media().SendString(std::string("status ") + kBulletinDevice + " " + what,
                                        answer, 260);
    if (code) *code = rc;
    return rc == kMediaOk ? answer : std::string();
}

std::string Trimmed(std::string s) {
    // NUL characters go first, since one left at the end would hide the spaces before it from the
    // trimming. Only blanks are trimmed, not tabs, and a text of blanks alone becomes empty.
    std::erase(s, '\0');
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Starts the bulletin file on the device; 0, or the code of the open or
// play that failed.
int PlayBulletin(ZelvoControl& k) {
    NewsSettings& news = k.Settings().News;
    // A second start while on the air reports success and leaves the device as it is.
    if (news.PlayingNews) return kMediaOk;
    // Set before the device is tried and left set on failure. BulletinStop returns at once for an
    // inactive bulletin, so without this flag a failed start could not be cleaned up through it.
    news.PlayingNews = true;
    news.NewsMsg = Trimmed(news.NewsMsg);
    const std::string device = MediaDeviceName(news.NewsMsg);
    // The alias must be free before it can be opened again, so a device left open from an earlier
    // bulletin is closed first.
    Send(k, std::string("close ") + kBulletinDevice);
    int failed = device.empty() ? kMediaBadName : kMediaOk;
    // A file without a usable device name never reaches the open; kMediaBadName is reported in its
    // place.
    if (failed == kMediaOk)
        failed = Send(k, "open " + device + " type MPEGVideo alias " + kBulletinDevice);
    if (failed == kMediaOk) {
        Send(k, std::string("set ") + kBulletinDevice + " time format tmsf");
        failed = Send(k, std::string("play ") + kBulletinDevice);
        // Sent whether or not the play succeeded, and its own result does not count: a bulletin at
        // the wrong volume is still a bulletin on the air.
        Send(k, std::string("setaudio ") + kBulletinDevice + " volume to " + news.NewsVol);
    }
    // Started on failure too; the caller's BulletinStop stops it again by way of StopBulletin.
    k.StartTimer(k.Timers().TimerMP3Status);
    return failed;
}

// Moves the first two characters (not bytes) of a UTF-8 text to its end.
std::string Rotated(const std::string& text) {
    std::size_t at = 0;
    for (int n = 0; n < 2 && at < text.size(); ++n) {
        // Steps over one lead byte, then over its continuation bytes (binary 10xxxxxx), so a
        // character is never split. "ABCDE" becomes "CDEAB"; if the second character takes two
        // bytes, three bytes move. A text of two characters or fewer comes back unchanged.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(at) + text.substr(0, at);
}

void SaveNews(ZelvoControl& k) {
    // The save hook may be unset; the change then lives only in the settings in memory.
    if (k.SettingsIo().SaveNewsSettings) k.SettingsIo().SaveNewsSettings(k.Settings());
}

fs::path NewsFolder(const ZelvoControl& k) {
    return k.ProgramFolder() / kNewsFolder;
}

void EnsureNewsFolder(const ZelvoControl& k) {
    std::error_code ec;
    // A folder that already exists is no error, and a failure is swallowed here.
    fs::create_directories(NewsFolder(k), ec);
}

}  // namespace

std::string BulletinTimeText(int64_t seconds) {
    char text[32];
    // For 75 seconds the division gives 1 and the remainder 15, so "01:15". Minutes are not folded
    // into hours, so the text grows to six characters from 6000 seconds on. Callers pass no
    // negative value: BulletinStatusTick cuts it off at zero.
    if (seconds < 60)
        std::snprintf(text, sizeof text, "00:%02lld", static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

bool BulletinActive(const ZelvoControl& k) {
    // Pausing clears PlayingNews, so testing that flag alone would take a paused bulletin for a
    // stopped one.
    return k.Settings().News.PlayingNews || k.State().bBulletinPaused;
}

void ToggleNewsControls(ZelvoControl& k, bool bPlayingNews) {
    std::vector<Control*> controls = NewsControls(k);
    std::vector<bool>& noted = k.State().NewsControlStates;
    if (bPlayingNews) {
        // Must not run twice without a give-back between: the second pass would note every control
        // as disabled. BulletinPlay ensures this by returning early while a bulletin is active.
        noted.clear();
        for (Control* c : controls) {
            noted.push_back(c->Enabled());
            c->SetEnabled(false);
        }
        return;
    }
    // The states they had before the bulletin: memories 3 and 4 out of use
    // in two-memory mode, Station ID during the port number sequence, stay
    // as they were.
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i]->SetEnabled(i < noted.size() ? noted[i] : true);
    noted.clear();
}

void PauseResumeBulletin(ZelvoControl& k, bool paused) {
    // A bulletin the operator stopped or paused meanwhile (during an
    // identification's wait) is not resumed by the identification's end.
    if (!paused && (!BulletinActive(k) || k.State().bBulletinPaused)) return;
    Send(k, std::string(paused ? "pause " : "resume ") + kBulletinDevice);
    if (paused)
        k.StopTimer(k.Timers().TimerMP3Status);
    else
        k.StartTimer(k.Timers().TimerMP3Status);
    k.C().cmdNewsPause->SetToolTip(paused ? kResumeTip : kPauseTip);
}

void BulletinPlay(ZelvoControl& k) {
    if (BulletinActive(k)) return;
    NewsSettings& news = k.Settings().News;
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    // Checked before anything is keyed or disabled, so an empty file name leaves the keyer as it
    // was. OK leads to the menu where a file can be chosen, but playing does not start by itself
    // afterwards.
    if (news.NewsMsg.empty()) {
        if (k.Prompts().MessageBox("Please load or import a news bulletin", "No News File Loaded",
                                   BoxButtons::OKCancel) == BoxResult::OK)
            ShowBulletinMenu(k);
        return;
    }
    // Controls are disabled and the transmitter keyed before the device starts, so that the
    // beginning of the bulletin is not lost off the air.
    ToggleNewsControls(k, true);
    SwitchTxRx(k, "TX");
    c.shpXmit->SetLit(true);
    c.shpPlay->SetLit(true);
    c.pbxNews[1]->SetVisible(true);
    const int failed = PlayBulletin(k);
    // Taken after the device has started, so the time spent opening the file does not count as
    // playing time.
    st.lBulletinStartMs = k.Host().TickCount();
    st.lBulletinPausedMs = 0;
    if (failed != kMediaOk) {
        // A file that cannot be played would never end by itself: the
        // transmitter is released at once and the operator told why.
        BulletinStop(k);
        k.Prompts().MessageBox("The news bulletin could not be played: " +
                               k.Media().ErrorText(failed) + "\n" + news.NewsMsg);
        return;
    }
    k.StartTimer(k.Timers().TimerScrollTagInfo);
    c.lblNews[1]->SetText(BulletinInfoText(news.NewsMsg));
    if (news.NewsID) {
        // Due 600 seconds from now, the ten minute interval named in the settings dialog. This
        // stands after the failure return, so a bulletin that did not start sets no identification
        // clock going.
        st.IDDueTime = k.TimeOfDay() + 600;
        st.IDClockOn = true;
        k.StartTimer(k.Timers().TimerIDClock);
        if (c.dbxIDTimer->DigitColor() != dgBlue) c.dbxIDTimer->SetDigitColor(dgBlue);
        c.cmdNewsPlay->SetEnabled(false);
    }
}

void BulletinPauseResume(ZelvoControl& k) {
    if (!BulletinActive(k)) return;
    MainState& st = k.State();
    ZelvoControls& c = k.C();
    st.bBulletinPaused = !st.bBulletinPaused;
    // Back on the air before the device resumes: a resume finds the
    // bulletin active.
    if (!st.bBulletinPaused) k.Settings().News.PlayingNews = true;
    PauseResumeBulletin(k, st.bBulletinPaused);
    if (st.bBulletinPaused) {
        k.StartTimer(k.Timers().TimerRXPaused);
        st.lBulletinPauseStart = k.Host().TickCount();
        // Cleared only after the device was paused. From here bBulletinPaused alone keeps the
        // bulletin active.
        k.Settings().News.PlayingNews = false;
        SwitchTxRx(k, "RX");
        c.shpXmit->SetLit(false);
        // ToggleNewsControls had disabled it at Play. While paused the bulletin does not hold the
        // transmitter, so the operator may identify; resuming takes the button away again.
        c.cmdStationID->SetEnabled(true);
    } else {
        k.StopTimer(k.Timers().TimerRXPaused);
        SwitchTxRx(k, "TX");
        c.shpXmit->SetLit(true);
        c.shpPlay->SetLit(true);
        // Unsigned subtraction stays right when the tick count wraps. A pause from 5000 to 8000
        // adds 3000, which BulletinStatusTick takes off the time shown.
        st.lBulletinPausedMs += static_cast<uint32_t>(k.Host().TickCount() - st.lBulletinPauseStart);
        c.cmdStationID->SetEnabled(false);
    }
}

void StopBulletin(ZelvoControl& k) {
    k.StopTimer(k.Timers().TimerMP3Status);
    Send(k, std::string("stop ") + kBulletinDevice);
    Send(k, std::string("close ") + kBulletinDevice);
    k.Settings().News.PlayingNews = false;
}

void BulletinStop(ZelvoControl& k) {
    // Also makes a second stop harmless: it must not reach ToggleNewsControls, which with no noted
    // states would enable every control.
    if (!BulletinActive(k)) return;
    ZelvoControls& c = k.C();
    StopBulletin(k);
    k.StopTimer(k.Timers().TimerScrollTagInfo);
    c.pbxNews[1]->SetVisible(false);
    c.lblNews[0]->SetText("");
    c.lblNews[1]->SetText("");
    SwitchTxRx(k, "RX");
    k.StopTimer(k.Timers().TimerRXPaused);
    c.shpXmit->SetLit(false);
    c.shpPlay->SetLit(false);
    c.cmdNewsPlay->SetEnabled(true);
    // Cleared after StopBulletin has dropped PlayingNews; with both flags down the bulletin is
    // inactive and Play works again.
    k.State().bBulletinPaused = false;
    ToggleNewsControls(k, false);
}

void BulletinStatusTick(ZelvoControl& k) {
    const MainState& st = k.State();
    ZelvoControls& c = k.C();
    // Stopped on entry and started again only at the end, so a slow device answer cannot make
    // ticks overlap, and a tick that ends the bulletin leaves the timer off.
    k.StopTimer(k.Timers().TimerMP3Status);
    if (!BulletinActive(k)) return;
    Query(k, "position");
    // Milliseconds since Play without the pauses and identifications; the
    // tick count may wrap meanwhile.
    const int64_t ms = static_cast<int64_t>(static_cast<uint32_t>(k.Host().TickCount() -
                                                                  st.lBulletinStartMs)) -
                       st.lBulletinPausedMs;
    const std::string time = BulletinTimeText(DivideRoundHalfEven(std::max<int64_t>(ms, 0), 1000));
    Control& label = *c.lblNews[0];
    label.SetText(time);
    const ControlRect r = label.Rect();
    // "01:05" is 5 characters, so 35 pixels wide; "100:00" takes 42. The information line is moved
    // along at each tick so that it keeps its gap when the time grows.
    label.SetRect({r.x, r.y, static_cast<int>(time.size()) * kTimeCharWidth, r.h});
    c.lblNews[1]->Move(label.Rect().x + label.Rect().w + kInfoGap, c.lblNews[1]->Rect().y);
    int code = kMediaOk;
    const std::string mode = Query(k, "mode", &code);
    // The end of the file; or a device that no longer answers, which would
    // never read "stopped" and keep the transmitter keyed.
    if (mode.find("stopped") != std::string::npos || code != kMediaOk) {
        BulletinStop(k);
        return;
    }
    k.StartTimer(k.Timers().TimerMP3Status);
}

void BulletinScrollTick(ZelvoControl& k) {
    Control& line = *k.C().lblNews[1];
    // The label's own text is the scroll position: each tick moves two characters round, and no
    // offset is kept elsewhere.
    line.SetText(Rotated(line.Text()));
    k.Window().Repaint(line.Name());
}

namespace {

// The open-file dialog of the bulletin commands; empty when none was chosen.
std::string ChooseMP3File(ZelvoControl& k, const std::string& title, const std::string& suggestion,
                          const std::string& folder) {
    clsFileDialog dialog(k.Prompts());
    std::string fileName, fileTitle = suggestion, filter = "MP3 Files (*.mp3)|*.mp3";
    bool readOnly = false;
    int filterIndex = 1, flags = 0;
    dialog.VBGetOpenFileName(fileName, fileTitle, false, false, readOnly, true, filter,
                             filterIndex, folder, title, "MP3", -1, flags);
    return fileName;
}

}  // namespace

void ImportMP3File(ZelvoControl& k) {
    NewsSettings& news = k.Settings().News;
    const std::string chosen =
        ChooseMP3File(k, "VESK-2 Voice Keyer Import MP3 News/Event File", "news.mp3", "");
    if (chosen.empty()) return;
    const fs::path from(chosen);
    // Remembered as soon as a file is chosen; SaveNews below runs even if the copy is refused or
    // fails.
    news.NewsPath = from.parent_path().string() + "/";
    EnsureNewsFolder(k);
    const fs::path to = NewsFolder(k) / from.filename();
    std::error_code ec;
    // When the target does not exist yet this is false or an error noted in ec, and both lead on
    // to the copy branches.
    if (fs::equivalent(from, to, ec)) {
        // Chosen in the News folder itself: nothing to copy.
        news.NewsMsg = to.string();
    } else if (fs::exists(to, ec) &&
               k.Prompts().MessageBox("The News folder already holds a file named \"" +
                                          from.filename().string() +
                                          "\".\nReplace it with the file you chose?",
                                      "Confirm File Replace", BoxButtons::YesNo,
                                      BoxIcon::Question) != BoxResult::Yes) {
        // The file in the News folder stays, and so does the bulletin loaded.
    } else {
        CopyResult copied;
        {
            // The inner block closes the progress display before a message box about a failed copy
            // can appear.
            std::unique_ptr<ProgressDisplay> progress =
                k.Prompts().ShowProgress("Copying " + from.filename().string());
            copied = CopyWithProgress(from, to, progress.get());
        }
        // NewsMsg changes only after a complete copy. An outcome that is neither Copied nor Failed
        // keeps the loaded bulletin and shows no message.
        if (copied.outcome == CopyOutcome::Copied) {
            news.NewsMsg = to.string();
        } else if (copied.outcome == CopyOutcome::Failed) {
            k.Prompts().MessageBox("The bulletin could not be copied into the News folder: " +
                                   copied.error);
        }
    }
    SaveNews(k);
}

void LoadMP3File(ZelvoControl& k) {
    // The stored news settings are read before the dialog, so they replace those in memory even if
    // the operator then chooses nothing.
    if (k.SettingsIo().LoadNewsSettings) k.SettingsIo().LoadNewsSettings(k.Settings());
    const std::string chosen = ChooseMP3File(k, "VESK-2 Voice Keyer: Import MP3 File", "*.mp3",
                                             (NewsFolder(k) / "").string());
    if (chosen.empty()) return;
    // The chosen path is kept as it is, with no copy made, so the file must still be there at
    // Play.
    k.Settings().News.NewsMsg = chosen;
    SaveNews(k);
}

void RegisterBulletin(ZelvoControl& k) {
    // The handlers hold k by reference, so it must outlive their registration.
    k.OnMouseUp("cmdNewsPlay", [&k](int button, int) {
        if (button == kLeftButton) {
            BulletinPlay(k);
        } else if (button == kRightButton) {
            EnsureNewsFolder(k);
            ShowBulletinMenu(k);
        }
    });
    k.OnMouseUp("cmdNewsPause", [&k](int button, int) {
        if (button == kLeftButton) BulletinPauseResume(k);
        if (button == kRightButton) ShowBulletinMenu(k);
    });
    k.OnMouseUp("cmdNewsStop", [&k](int button, int) {
        if (button == kLeftButton) BulletinStop(k);
        if (button == kRightButton) ShowBulletinMenu(k);
    });
    for (const char* strip : {"pbxNews(0)", "pbxNews(1)"}) {
        k.OnMouseUp(strip, [&k](int button, int) {
            if (button == kRightButton) ShowBulletinMenu(k);
        });
    }
    k.OnTimer(k.Timers().TimerMP3Status, [&k] { BulletinStatusTick(k); });
    k.OnTimer(k.Timers().TimerScrollTagInfo, [&k] { BulletinScrollTick(k); });
    // Gives the identification a way to pause the device without touching the on-air flag or the
    // keying.
    k.SetPauseResumeBulletin([&k](bool paused) { PauseResumeBulletin(k, paused); });
}

}  // namespace vesk
