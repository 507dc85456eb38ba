#pragma once
// The one program-wide settings record. Fields carry the defaults that apply
// when the settings file has nothing for them; the INI key of each stored
// field is given beside it.

#include <array>
#include <cstdint>
#include <string>

#include "resources/WaveFormats.h"

namespace vesk {

// Window block.
struct WindowBlock {
    int32_t FormTop = 0;     // DVK-FORM-TOP, twips
    int32_t FormLeft = 0;    // DVK-FORM-LEFT, twips
    bool ViewMode = true;    // VIEW-MODE
    int16_t ViewStyle = 1;   // VIEW-STYLE, 1 to 4
    bool StayOnTop = false;  // STAY-ON-TOP
};

// How KEY MODE keys the transmitter: the serial port's RTS/DTR lines, or a
// rig control link (the radio's CAT port through Hamlib, a running rigctld,
// a CM108 sound adapter's GPIO pin).
enum class PttMethod { Serial, Cat, Rigctld, Cm108 };

// The settings file's words for the methods (IO-PTT-METHOD): "SERIAL",
// "CAT", "RIGCTLD", "CM108". An unknown word reads as the serial method.
const char* PttMethodWord(PttMethod method);
PttMethod PttMethodFromWord(const std::string& word);

// Keying-port block.
struct PortBlock {
    bool IOEnabled = true;   // IO-ENABLED: True "KEY MODE", False "VOX MODE"
    bool RTSEnabled = true;  // IO-RTS-ENABLED
    bool DTREnabled = true;  // IO-DTR-ENABLED
    int16_t PortNumber = 1;  // IO-PORT, 1 for the first serial port
    bool AutoFind = true;    // IO-AUTO-FIND: "Auto Port Select"
    bool DSREnabled = true;  // IO-DSR-ENABLED
    bool CTSEnabled = true;  // IO-CTS-ENABLED
    // The push-to-talk method and its link. The rig fields are used by the
    // methods other than Serial only.
    PttMethod Method = PttMethod::Serial;                // IO-PTT-METHOD
    int32_t RigModel = 1;                                // IO-RIG-MODEL: Hamlib's model number
    std::string RigDevice = "/dev/ttyUSB0";              // IO-RIG-DEVICE: the CAT serial device
    int32_t RigSpeed = 0;                                // IO-RIG-SPEED: bit/s, 0 the rig's own
    std::string RigctldAddress = "localhost:4532";       // IO-RIGCTLD-ADDRESS: host:port
    std::string CM108Device = "/dev/hidraw0";            // IO-CM108-DEVICE
};

// Current message group and message.
struct GroupState {
    std::string LastGroup;         // LAST-GROUP; also the group's section in the groups file
    std::string LastMessage;       // LAST-MESSAGE
    bool OpMode = true;            // OP-MODE: four memories (True) or two
    bool bNameTXMessage = false;   // not stored: the naming dialog names a TX message
    std::string sTXMessageFolder;  // not stored: memory folder of the TX message being saved
    int16_t CurrentLoops = 0;      // not stored: loops of the message being sent
    int16_t CurrentDelay = 0;      // not stored: delay of the message being sent
    bool IDPause = false;          // DVK-ID-PAUSE
    bool IDSynch = true;           // DVK-ID-SYNCH: armed for this run (one-shot, cleared once used)
    bool IDSynchSetting = true;    // DVK-ID-SYNCH as stored: the operator's choice
    std::string CallSign;          // DVK-CALL-SIGN: the operator's call sign, for tool tips

    // Not stored: the name the naming dialog was given for a TX message.
    std::string sNewTXMessageName;
};

struct WaveSettings {
    std::string TXFormat;         // format text of TXFormatIndex (filled when loaded)
    std::string RXFormat;         // format text of RXFormatIndex (filled when loaded)
    int16_t TXFormatIndex = 203;  // DVK-TX-INDEX
    int16_t RXFormatIndex = 203;  // DVK-RX-INDEX
    int32_t TXMsgLen = 10000;     // DVK-TX-MSG-LEN, ms
    int32_t RXLoopLen = 15000;    // DVK-RX-LOOP-LEN, ms
};

struct NewsSettings {
    std::string NewsPath;          // NEWS-PATH
    std::string NewsMsg;           // NEWS-MSG
    std::string NewsVol = "1000";  // NEWS-VOL, inserted unchanged into the volume command
    bool PlayingNews = false;      // not stored
    bool NewsID = false;           // NEWS-ID: "ID During News Broadcast"
};

// The sound cards and the keying's timing ([AUDIO-SECTION]). A device is
// stored by its name as the sound system reports it; empty: the system's
// default device.
struct AudioSettings {
    std::string RecordDevice;    // RECORD-DEVICE
    std::string TransmitDevice;  // TRANSMIT-DEVICE
    std::string MonitorDevice;   // MONITOR-DEVICE
    int32_t PttLeadMs = 0;       // PTT-LEAD, 0 to 1000 ms
    int32_t PttTailMs = 0;       // PTT-TAIL, 0 to 1000 ms
    int32_t TxTimeOutS = 0;      // TX-TIME-OUT: 0 off, else 10 to 600 s of keyed time
    int32_t BulletinTimeOutS = 0;  // BULLETIN-TIME-OUT: 0 none, else 10 to 7200 s
};

struct KeyerSettings {
    WindowBlock Window;
    PortBlock Port;
    GroupState Group;
    WaveSettings Wave;
    NewsSettings News;
    AudioSettings Audio;
};

// The texts of the main window's four delay boxes and four loops boxes
// (index 0 is message 1). After loading, each holds a whole number d, and the
// matching scroll bar's value is -d (delays 1 to 30, loops 1 to 99).
struct GroupBoxes {
    std::array<std::string, 4> DelayText{"1", "1", "1", "1"};
    std::array<std::string, 4> LoopsText{"1", "1", "1", "1"};
};

}  // namespace vesk
