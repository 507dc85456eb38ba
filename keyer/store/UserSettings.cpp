#include "store/UserSettings.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/WindowShell.h"
#include "resources/WaveFormats.h"
#include "store/AtomicFile.h"
#include "store/GroupFolders.h"
#include "store/GroupSections.h"
#include "store/IniText.h"
#include "store/SettingsValues.h"
#include "store/clsINIManager.h"

namespace vesk {

namespace {

constexpr const char* kSystem = "SYSTEM-SECTION";
constexpr const char* kUser = "USER-SECTION";
constexpr const char* kAudio = "AUDIO-SECTION";

// One INI object on one file, as every routine here uses it. A file that
// cannot be created (its folder is missing) reads as empty and takes no
// writes; nothing is raised. The file is read and parsed once, at the first
// value a routine reads, and every value comes from that reading: a large
// file costs one reading per routine, not one per key. Writes are gathered
// and land together at Save, in one replacement of the file, so an
// interrupted save leaves the old values or the new ones, never a mix.
class SettingsFile {
public:
    explicit SettingsFile(const std::filesystem::path& path) : path_(path.string()) {
        try {
            ini_.FileName(path_);
        } catch (...) {
        }
    }

    std::string Text(const char* section, const std::string& key, const std::string& def) {
        if (!text_) {
            // A file that cannot be read gives every default, and its
            // reading is not written back over it.
            try {
                const std::optional<std::string> bytes = ReadWholeFile(path_);
                text_ = IniText::Parse(bytes ? *bytes : std::string());
                readWhole_ = true;
            } catch (...) {
                text_ = IniText();
            }
        }
        return clsINIManager::ValueIn(*text_, section, key, def);
    }
    bool Bool(const char* section, const char* key, bool def) {
        return ParseBoolText(Text(section, key, BoolText(def))).value_or(def);
    }
    int16_t Int16(const char* section, const char* key, int16_t def) {
        return ParseInt16Text(Text(section, key, std::to_string(def))).value_or(def);
    }
    int32_t Int32(const char* section, const char* key, int32_t def) {
        return ParseInt32Text(Text(section, key, std::to_string(def))).value_or(def);
    }

    // A name or value that would change the file's structure (a group name
    // holding "]", say) is left out, as a single write would refuse it.
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        if (IniText::IsWritableSectionName(section) && IniText::IsWritableKeyName(key) &&
            IniText::IsWritableValue(value))
            pending_.push_back({section, key, value});
    }
    void Write(const char* section, const char* key, bool value) {
        Write(section, key, BoolText(value));
    }
    void Write(const char* section, const char* key, int32_t value) {
        Write(section, key, std::to_string(value));
    }

    // Writes what was gathered; the file's path when it could not be written.
    // A routine that has read values writes into that reading, so the file
    // is read once per routine however large it is.
    UnsavedFile Save() {
        if (pending_.empty()) return std::nullopt;
        const bool written = readWhole_ ? clsINIManager::WriteValuesInto(*text_, pending_, path_)
                                        : ini_.WriteValues(pending_, path_);
        if (written) return std::nullopt;
        return std::filesystem::path(path_);
    }

private:
    std::string path_;
    clsINIManager ini_;
    std::optional<IniText> text_;  // the file as read at the first value
    bool readWhole_ = false;       // text_ is the whole file (or it was missing)
    std::vector<IniValue> pending_;
};

// The first file that could not be written.
UnsavedFile FirstUnsaved(UnsavedFile a, UnsavedFile b) {
    return a ? a : b;
}

// A stored format number that is not one of the twelve becomes the default.
int16_t FormatNumber(SettingsFile& file, const char* key) {
    int16_t number = file.Int16(kSystem, key, kDefaultWaveFormat);
    return IsValidWaveFormat(number) ? number : static_cast<int16_t>(kDefaultWaveFormat);
}

std::string MessageKey(int n, const char* what) {
    return "MESSAGE-" + std::to_string(n) + "-" + what;
}

// A box value: a whole number from 1 to max, anything else 1.
std::string BoxValue(const std::string& text, int max) {
    auto n = ParseInt16Text(text);
    int value = (n && *n >= 1 && *n <= max) ? *n : 1;
    return std::to_string(value);
}

// A length outside the range the settings dialog offers becomes the value
// the dialog puts in its place, so no hand-edited length asks for more
// recording memory than the dialog could.
int32_t LengthInRange(int32_t ms, const LengthRange& range) {
    return (ms < range.MinMs || ms > range.MaxMs) ? range.OutsideMs : ms;
}

// Window positions off the top or left of the screen are stored as 100.
int32_t StoredPosition(int32_t twips) {
    return twips < 0 ? 100 : twips;
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder) {
    return DataFolderPath(programFolder) / "VESK-2.VESK";
}

std::filesystem::path GroupsFilePath(const std::filesystem::path& programFolder) {
    return DataFolderPath(programFolder) / "VESK-2-GROUPS.VESK";
}

// [AUDIO-SECTION] from a settings file already read.
static void ReadAudioSettings(SettingsFile& file, KeyerSettings& s) {
    AudioSettings& a = s.Audio;
    a.RecordDevice = file.Text(kAudio, "RECORD-DEVICE", "");
    a.TransmitDevice = file.Text(kAudio, "TRANSMIT-DEVICE", "");
    a.MonitorDevice = file.Text(kAudio, "MONITOR-DEVICE", "");
    a.PttLeadMs = LengthInRange(file.Int32(kAudio, "PTT-LEAD", 0), kPttTimeRange);
    a.PttTailMs = LengthInRange(file.Int32(kAudio, "PTT-TAIL", 0), kPttTimeRange);
    a.TxTimeOutS = LengthInRange(file.Int32(kAudio, "TX-TIME-OUT", 0), kTxTimeOutRange);
    a.BulletinTimeOutS =
        LengthInRange(file.Int32(kAudio, "BULLETIN-TIME-OUT", 0), kBulletinTimeOutRange);
}

void LoadMainSettings(KeyerSettings& s, GroupBoxes& boxes,
                      const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    s.Group.LastGroup = file.Text(kUser, "LAST-GROUP", "");
    s.Group.LastMessage = file.Text(kUser, "LAST-MESSAGE", "");
    LoadGroupValues(s.Group, boxes, programFolder);
    s.Group.OpMode = file.Bool(kSystem, "OP-MODE", true);
    s.Group.IDPause = file.Bool(kSystem, "DVK-ID-PAUSE", false);
    s.Group.IDSynch = file.Bool(kSystem, "DVK-ID-SYNCH", true);
    s.Group.IDSynchSetting = s.Group.IDSynch;
    s.Group.CallSign = file.Text(kSystem, "DVK-CALL-SIGN", "");
    s.Window.StayOnTop = file.Bool(kSystem, "STAY-ON-TOP", false);
    s.Wave.TXMsgLen = LengthInRange(file.Int32(kSystem, "DVK-TX-MSG-LEN", 10000), kTXMsgLenRange);
    s.Wave.RXLoopLen =
        LengthInRange(file.Int32(kSystem, "DVK-RX-LOOP-LEN", 15000), kRXLoopLenRange);
    s.Window.ViewStyle = file.Int16(kSystem, "VIEW-STYLE", 1);
    s.Window.ViewMode = file.Bool(kSystem, "VIEW-MODE", true);
    s.Window.FormTop = file.Int32(kSystem, "DVK-FORM-TOP", 0);
    s.Window.FormLeft = file.Int32(kSystem, "DVK-FORM-LEFT", 0);
    s.News.NewsID = file.Bool(kSystem, "NEWS-ID", false);
    s.Wave.TXFormatIndex = FormatNumber(file, "DVK-TX-INDEX");
    s.Wave.TXFormat = WaveFormatText(s.Wave.TXFormatIndex);
    s.Wave.RXFormatIndex = FormatNumber(file, "DVK-RX-INDEX");
    s.Wave.RXFormat = WaveFormatText(s.Wave.RXFormatIndex);
    ReadAudioSettings(file, s);
}

void LoadAudioSettings(KeyerSettings& s, const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    ReadAudioSettings(file, s);
}

void LoadNewsSettings(KeyerSettings& s, const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    s.News.NewsMsg = file.Text(kSystem, "NEWS-MSG", "");
    s.News.NewsPath = file.Text(kSystem, "NEWS-PATH", "");
    s.News.NewsVol = file.Text(kSystem, "NEWS-VOL", "1000");
}

void LoadPortSettings(KeyerSettings& s, const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    s.Port.AutoFind = file.Bool(kSystem, "IO-AUTO-FIND", true);
    s.Port.IOEnabled = file.Bool(kSystem, "IO-ENABLED", true);
    s.Port.PortNumber = file.Int16(kSystem, "IO-PORT", 1);
    s.Port.DTREnabled = file.Bool(kSystem, "IO-DTR-ENABLED", true);
    s.Port.RTSEnabled = file.Bool(kSystem, "IO-RTS-ENABLED", true);
    s.Port.DSREnabled = file.Bool(kSystem, "IO-DSR-ENABLED", true);
    s.Port.CTSEnabled = file.Bool(kSystem, "IO-CTS-ENABLED", true);
    const PortBlock defaults;
    s.Port.Method = PttMethodFromWord(file.Text(kSystem, "IO-PTT-METHOD", "SERIAL"));
    s.Port.RigModel = file.Int32(kSystem, "IO-RIG-MODEL", defaults.RigModel);
    s.Port.RigDevice = file.Text(kSystem, "IO-RIG-DEVICE", defaults.RigDevice);
    s.Port.RigSpeed = file.Int32(kSystem, "IO-RIG-SPEED", defaults.RigSpeed);
    s.Port.RigctldAddress = file.Text(kSystem, "IO-RIGCTLD-ADDRESS", defaults.RigctldAddress);
    s.Port.CM108Device = file.Text(kSystem, "IO-CM108-DEVICE", defaults.CM108Device);
}

void LoadGroupValues(GroupState& group, GroupBoxes& boxes,
                     const std::filesystem::path& programFolder) {
    SettingsFile file(GroupsFilePath(programFolder));
    const std::string sectionName =
        GroupSectionToRead(GroupsFilePath(programFolder).string(), group.LastGroup);
    const char* section = sectionName.c_str();
    group.OpMode = file.Bool(section, "OP-MODE", true);
    for (int n = 1; n <= 4; ++n) {
        boxes.DelayText[n - 1] = BoxValue(file.Text(section, MessageKey(n, "DELAY"), "1"), 30);
        boxes.LoopsText[n - 1] = BoxValue(file.Text(section, MessageKey(n, "LOOPS"), "1"), 99);
    }
}

namespace {

// The exit values of the settings file into file; the group's values are
// saved to the groups file on the way, its result returned.
UnsavedFile WriteMainValues(SettingsFile& file, const KeyerSettings& s, const GroupBoxes& boxes,
                            const std::filesystem::path& programFolder) {
    UnsavedFile groups;
    if (!s.Group.LastGroup.empty()) {
        file.Write(kUser, "LAST-GROUP", s.Group.LastGroup);
        groups = SaveGroupValues(s.Group, boxes, programFolder);
    }
    file.Write(kUser, "LAST-MESSAGE", s.Group.LastMessage);
    file.Write(kSystem, "STAY-ON-TOP", s.Window.StayOnTop);
    file.Write(kSystem, "DVK-TX-MSG-LEN", s.Wave.TXMsgLen);
    file.Write(kSystem, "DVK-RX-LOOP-LEN", s.Wave.RXLoopLen);
    file.Write(kSystem, "DVK-FORM-TOP", StoredPosition(s.Window.FormTop));
    file.Write(kSystem, "DVK-FORM-LEFT", StoredPosition(s.Window.FormLeft));
    file.Write(kSystem, "OP-MODE", s.Group.OpMode);
    file.Write(kSystem, "DVK-ID-PAUSE", s.Group.IDPause);
    // The one-shot synchronisation flag is armed again for the next run once
    // this run has used it up; while it is still armed nothing is written.
    // An operator who turned it off keeps it off.
    if (!s.Group.IDSynchSetting)
        file.Write(kSystem, "DVK-ID-SYNCH", false);
    else if (!s.Group.IDSynch)
        file.Write(kSystem, "DVK-ID-SYNCH", !s.Group.IDSynch);
    file.Write(kSystem, "VIEW-STYLE", static_cast<int32_t>(s.Window.ViewStyle));
    file.Write(kSystem, "VIEW-MODE", s.Window.ViewMode);
    file.Write(kSystem, "DVK-RX-INDEX", static_cast<int32_t>(s.Wave.RXFormatIndex));
    file.Write(kSystem, "DVK-TX-INDEX", static_cast<int32_t>(s.Wave.TXFormatIndex));
    file.Write(kSystem, "NEWS-ID", s.News.NewsID);
    return groups;
}

// The port block into file.
void WritePortValues(SettingsFile& file, const KeyerSettings& s) {
    file.Write(kSystem, "IO-AUTO-FIND", s.Port.AutoFind);
    file.Write(kSystem, "IO-ENABLED", s.Port.IOEnabled);
    file.Write(kSystem, "IO-PORT", static_cast<int32_t>(s.Port.PortNumber));
    file.Write(kSystem, "IO-DTR-ENABLED", s.Port.DTREnabled);
    file.Write(kSystem, "IO-RTS-ENABLED", s.Port.RTSEnabled);
    file.Write(kSystem, "IO-DSR-ENABLED", s.Port.DSREnabled);
    file.Write(kSystem, "IO-CTS-ENABLED", s.Port.CTSEnabled);
    // The push-to-talk keys join the file once a method other than the
    // serial port has been chosen; a file that never had one keeps its shape.
    if (s.Port.Method != PttMethod::Serial || !file.Text(kSystem, "IO-PTT-METHOD", "").empty()) {
        file.Write(kSystem, "IO-PTT-METHOD", std::string(PttMethodWord(s.Port.Method)));
        file.Write(kSystem, "IO-RIG-MODEL", s.Port.RigModel);
        file.Write(kSystem, "IO-RIG-DEVICE", s.Port.RigDevice);
        file.Write(kSystem, "IO-RIG-SPEED", s.Port.RigSpeed);
        file.Write(kSystem, "IO-RIGCTLD-ADDRESS", s.Port.RigctldAddress);
        file.Write(kSystem, "IO-CM108-DEVICE", s.Port.CM108Device);
    }
}

// The second page of the settings dialog into file.
void WriteStationAudioValues(SettingsFile& file, const KeyerSettings& s) {
    file.Write(kSystem, "DVK-CALL-SIGN", s.Group.CallSign);
    file.Write(kSystem, "DVK-ID-PAUSE", s.Group.IDPause);
    file.Write(kSystem, "DVK-ID-SYNCH", s.Group.IDSynchSetting);
    const AudioSettings& a = s.Audio;
    file.Write(kAudio, "RECORD-DEVICE", a.RecordDevice);
    file.Write(kAudio, "TRANSMIT-DEVICE", a.TransmitDevice);
    file.Write(kAudio, "MONITOR-DEVICE", a.MonitorDevice);
    file.Write(kAudio, "PTT-LEAD", a.PttLeadMs);
    file.Write(kAudio, "PTT-TAIL", a.PttTailMs);
    file.Write(kAudio, "TX-TIME-OUT", a.TxTimeOutS);
    file.Write(kAudio, "BULLETIN-TIME-OUT", a.BulletinTimeOutS);
}

// The wave formats and the port search into file.
void WriteFormatValues(SettingsFile& file, const KeyerSettings& s) {
    file.Write(kSystem, "DVK-RX-INDEX", static_cast<int32_t>(s.Wave.RXFormatIndex));
    file.Write(kSystem, "DVK-TX-INDEX", static_cast<int32_t>(s.Wave.TXFormatIndex));
    file.Write(kSystem, "IO-AUTO-FIND", s.Port.AutoFind);
}

}  // namespace

UnsavedFile SaveMainSettings(const KeyerSettings& s, const GroupBoxes& boxes,
                             const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    UnsavedFile groups = WriteMainValues(file, s, boxes, programFolder);
    return FirstUnsaved(file.Save(), groups);
}

UnsavedFile SavePortSettings(const KeyerSettings& s, const std::filesystem::path& programFolder,
                             const std::function<void()>& closeKeyingPort) {
    UnsavedFile unsaved;
    {
        SettingsFile file(SettingsFilePath(programFolder));
        WritePortValues(file, s);
        unsaved = file.Save();
    }
    if (closeKeyingPort) closeKeyingPort();
    return unsaved;
}

UnsavedFile SaveExitSettings(const KeyerSettings& s, const GroupBoxes& boxes,
                             const std::filesystem::path& programFolder,
                             const std::function<void()>& closeKeyingPort) {
    UnsavedFile unsaved;
    {
        SettingsFile file(SettingsFilePath(programFolder));
        UnsavedFile groups = WriteMainValues(file, s, boxes, programFolder);
        WritePortValues(file, s);
        unsaved = FirstUnsaved(file.Save(), groups);
    }
    if (closeKeyingPort) closeKeyingPort();
    return unsaved;
}

UnsavedFile SaveApplySettings(const KeyerSettings& s, const std::filesystem::path& programFolder,
                              const std::function<void()>& closeKeyingPort) {
    UnsavedFile unsaved;
    {
        SettingsFile file(SettingsFilePath(programFolder));
        WriteFormatValues(file, s);
        WritePortValues(file, s);
        WriteStationAudioValues(file, s);
        unsaved = file.Save();
    }
    if (closeKeyingPort) closeKeyingPort();
    return unsaved;
}

UnsavedFile SaveFormatSettings(const KeyerSettings& s, const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    WriteFormatValues(file, s);
    return file.Save();
}

UnsavedFile SaveNewsSettings(const KeyerSettings& s, const std::filesystem::path& programFolder) {
    SettingsFile file(SettingsFilePath(programFolder));
    file.Write(kSystem, "NEWS-MSG", s.News.NewsMsg);
    file.Write(kSystem, "NEWS-PATH", s.News.NewsPath);
    file.Write(kSystem, "NEWS-VOL", s.News.NewsVol);
    return file.Save();
}

UnsavedFile SaveGroupValues(const GroupState& group, const GroupBoxes& boxes,
                            const std::filesystem::path& programFolder) {
    SettingsFile file(GroupsFilePath(programFolder));
    const std::string section = GroupSectionName(group.LastGroup);
    file.Write(section.c_str(), "OP-MODE", group.OpMode);
    for (int n = 1; n <= 4; ++n) {
        file.Write(section, MessageKey(n, "DELAY"), boxes.DelayText[n - 1]);
        file.Write(section, MessageKey(n, "LOOPS"), boxes.LoopsText[n - 1]);
    }
    return file.Save();
}

void RemoveStaleSaveFiles(const std::filesystem::path& programFolder) {
    RemoveStaleTempFiles(SettingsFilePath(programFolder));
    RemoveStaleTempFiles(GroupsFilePath(programFolder));
}

void ApplyStayOnTop(const KeyerSettings& s, WindowShell& window) {
    window.SetTopmost(s.Window.StayOnTop);
}

}  // namespace vesk
