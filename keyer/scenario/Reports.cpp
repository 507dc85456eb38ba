/*
 * Writes the keyer's state as text in three forms: one trace line for a changed control property,
 * one line for each control of a form, and KEY=value lines for the settings. The small helpers
 * decide which kinds of control have a text, a tool tip or a tick worth showing. Nothing here
 * changes the controls or settings it reads.
 */
#include "scenario/Reports.h"

#include "store/SettingsValues.h"

namespace vesk {

namespace {

const char* Bit(bool b) {
    return b ? "1" : "0";
}

// Text, colour and format go together on one line without the control's name, for example a
// color=255 format=2 after the quoted text.
std::string DisplayLine(const Control& c) {
    return "display " + Quoted(c.Text()) + " color=" + std::to_string(c.DigitColor()) +
           " format=" + std::to_string(c.DigitFormat());
}

// Decides for the dump only; a trace line for a changed text is written for other kinds as well.
bool HasText(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::Label || k == ControlKind::DigitDisplay ||
           k == ControlKind::OptionButton || k == ControlKind::CheckBox ||
           k == ControlKind::ComboBox;
}

// Kinds outside this list are dumped without a tooltip field, whereas a listed kind shows the
// field even when its tip is empty.
bool HasToolTip(ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::TextBox || k == ControlKind::ListBox ||
           k == ControlKind::OptionButton || k == ControlKind::CheckBox;
}

// Kinds whose value is a tick; both the trace and the dump ask this, so they agree on which
// controls count.
bool Ticks(ControlKind k) {
    return k == ControlKind::OptionButton || k == ControlKind::CheckBox;
}

}  // namespace

// Builds the line for one changed property from the control's present state, so the change must
// already be made. An empty string means that the property has no trace line.
std::string TraceLineFor(const Control& c, ControlProperty p) {
    switch (p) {
        case ControlProperty::Lit:
            return "lamp " + c.Name() + (c.Lit() ? " lit" : " dark");
        case ControlProperty::Enabled:
            return "enabled " + c.Name() + " " + Bit(c.Enabled());
        case ControlProperty::Visible:
            return "visible " + c.Name() + " " + Bit(c.Visible());
        case ControlProperty::Text:
            // A digit display reports a new text in the same form as a new colour or format, so
            // its lines can be compared whichever part changed.
            if (c.Kind() == ControlKind::DigitDisplay) return DisplayLine(c);
            return "text " + c.Name() + " " + Quoted(c.Text());
        case ControlProperty::Digit:
            return DisplayLine(c);
        case ControlProperty::ToolTip:
            return "tooltip " + c.Name() + " " + Quoted(c.ToolTip());
        case ControlProperty::Selected:
            return "select " + c.Name() + " " + std::to_string(c.Selected());
        case ControlProperty::Value:
            // Options and check boxes: selected or ticked (1) or not (0).
            if (Ticks(c.Kind())) return "value " + c.Name() + " " + std::to_string(c.Value());
            // Other kinds, scroll bars among them, give no line for a value; DumpModel does show a
            // scroll bar's.
            return {};
        default:
            return {};
    }
}

// Controls come in the order the form holds them. Name, state and position are on each line, and
// the later fields appear just for the kinds that have them, so a line's length depends on the
// kind.
void DumpModel(const FormModel& form, std::ostream& out) {
    for (const auto& cp : form.Controls()) {
        const Control& c = *cp;
        const ControlRect& r = c.Rect();
        out << c.Name() << " enabled=" << Bit(c.Enabled()) << " visible=" << Bit(c.Visible())
            << " x=" << r.x << " y=" << r.y << " w=" << r.w << " h=" << r.h;
        if (c.Kind() == ControlKind::Lamp) out << " lit=" << Bit(c.Lit());
        // A face of 0 is left out, so a missing field means 0.
        if (c.Face() != 0) out << " face=" << c.Face();
        // Frames show their caption where they have one.
        if (HasText(c.Kind()) || (c.Kind() == ControlKind::Frame && !c.Text().empty()))
            out << " text=" << Quoted(c.Text());
        if (HasToolTip(c.Kind())) out << " tooltip=" << Quoted(c.ToolTip());
        if (c.Kind() == ControlKind::ScrollBar || Ticks(c.Kind())) out << " value=" << c.Value();
        if (c.Kind() == ControlKind::ListBox || c.Kind() == ControlKind::ComboBox) {
            // The separator goes before each item but the first, so an empty list is written as
            // items=[].
            out << " items=[";
            for (size_t i = 0; i < c.Items().size(); ++i)
                out << (i ? ", " : "") << Quoted(c.Items()[i]);
            // The selected index is written for an empty list too.
            out << "] selected=" << c.Selected();
        }
        if (c.Kind() == ControlKind::DigitDisplay)
            out << " color=" << c.DigitColor() << " format=" << c.DigitFormat();
        out << "\n";
    }
}

// Writes the keys in a fixed order, one to a line. Texts go out as they are, without quotes, so an
// empty one leaves nothing after the equals sign. Yes-or-no settings go through BoolText and not
// the 1 and 0 of the control dump.
void DumpSettings(const KeyerSettings& s, std::ostream& out) {
    out << "DVK-FORM-TOP=" << s.Window.FormTop << "\n"
        << "DVK-FORM-LEFT=" << s.Window.FormLeft << "\n"
        << "VIEW-MODE=" << BoolText(s.Window.ViewMode) << "\n"
        << "VIEW-STYLE=" << s.Window.ViewStyle << "\n"
        << "STAY-ON-TOP=" << BoolText(s.Window.StayOnTop) << "\n"
        << "IO-ENABLED=" << BoolText(s.Port.IOEnabled) << "\n"
        << "IO-RTS-ENABLED=" << BoolText(s.Port.RTSEnabled) << "\n"
        << "IO-DTR-ENABLED=" << BoolText(s.Port.DTREnabled) << "\n"
        << "IO-PORT=" << s.Port.PortNumber << "\n"
        << "IO-AUTO-FIND=" << BoolText(s.Port.AutoFind) << "\n"
        << "IO-DSR-ENABLED=" << BoolText(s.Port.DSREnabled) << "\n"
        << "IO-CTS-ENABLED=" << BoolText(s.Port.CTSEnabled) << "\n";
    // The push-to-talk keys, once a method other than the serial port's is
    // chosen (the settings file keeps them from then on).
    if (s.Port.Method != PttMethod::Serial)
        out << "IO-PTT-METHOD=" << PttMethodWord(s.Port.Method) << "\n"
            << "IO-RIG-MODEL=" << s.Port.RigModel << "\n"
            << "IO-RIG-DEVICE=" << s.Port.RigDevice << "\n"
            << "IO-RIG-SPEED=" << s.Port.RigSpeed << "\n"
            << "IO-RIGCTLD-ADDRESS=" << s.Port.RigctldAddress << "\n"
            << "IO-CM108-DEVICE=" << s.Port.CM108Device << "\n";
    // Carries on the same list after the optional keys; with the serial method this part follows
    // IO-CTS-ENABLED directly.
    out
        << "LAST-GROUP=" << s.Group.LastGroup << "\n"
        << "LAST-MESSAGE=" << s.Group.LastMessage << "\n"
        << "OP-MODE=" << BoolText(s.Group.OpMode) << "\n"
        << "bNameTXMessage=" << BoolText(s.Group.bNameTXMessage) << "\n"
        << "sTXMessageFolder=" << s.Group.sTXMessageFolder << "\n"
        << "CurrentLoops=" << s.Group.CurrentLoops << "\n"
        << "CurrentDelay=" << s.Group.CurrentDelay << "\n"
        << "DVK-ID-PAUSE=" << BoolText(s.Group.IDPause) << "\n"
        << "DVK-ID-SYNCH=" << BoolText(s.Group.IDSynch) << "\n"
        << "DVK-CALL-SIGN=" << s.Group.CallSign << "\n"
        << "TXFormat=" << s.Wave.TXFormat << "\n"
        << "RXFormat=" << s.Wave.RXFormat << "\n"
        << "DVK-TX-INDEX=" << s.Wave.TXFormatIndex << "\n"
        << "DVK-RX-INDEX=" << s.Wave.RXFormatIndex << "\n"
        << "DVK-TX-MSG-LEN=" << s.Wave.TXMsgLen << "\n"
        << "DVK-RX-LOOP-LEN=" << s.Wave.RXLoopLen << "\n"
        << "NEWS-PATH=" << s.News.NewsPath << "\n"
        << "NEWS-MSG=" << s.News.NewsMsg << "\n"
        << "NEWS-VOL=" << s.News.NewsVol << "\n"
        << "PlayingNews=" << BoolText(s.News.PlayingNews) << "\n"
        << "NEWS-ID=" << BoolText(s.News.NewsID) << "\n";
}

}  // namespace vesk
