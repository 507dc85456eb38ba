#pragma once
// The presentation model of a form: its controls by the names the design
// gives them ("cmdMessage(1)", "shpXmit", "lstDVKPaths"), each with the
// properties an operator can see. Logic writes here; the Qt shell, the
// scenario runner and tests observe the changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class ControlKind {
    Button,       // an image button (cmd...)
    Lamp,         // a small filled shape (shp...), lit or dark
    Image,        // a picture without action (imgOn)
    TextBox,      // txt...
    ListBox,      // lst...
    ScrollBar,    // vs... / hs...
    Frame,        // a container (FrameControls)
    PictureBox,   // a picture strip that holds other controls (pbx...)
    Label,        // lbl...
    DigitDisplay, // the digit display (dbx...)
    OptionButton, // opt...: Value 1 when selected, 0 otherwise
    CheckBox,     // chk...: Value 1 when ticked, 0 otherwise
    ComboBox      // cbo...: a drop-down list with a text
};

// Which property of a control changed.
enum class ControlProperty {
    Enabled,
    Visible,
    Geometry,
    Text,
    ToolTip,
    Lit,
    Value,
    Items,
    Selected,
    Digit,  // DigitColor or DigitFormat of a digit display
    ZOrder,
    Parent,
    Face,  // the hover face an image button shows
};

struct ControlRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ControlRect&) const = default;
};

// Colours are written &H00BBGGRR&, as the design does.
inline constexpr uint32_t kLampRed = 0x000000C0;
inline constexpr uint32_t kLampYellow = 0x0000C0C0;
inline constexpr uint32_t kLampGreen = 0x0000C000;

// Digit display colours and formats.
inline constexpr int dgBlue = 0;
inline constexpr int dgRed = 2;
inline constexpr int dgGeneral = 0;
inline constexpr int dgShortTime = 1;

class FormModel;

class Control {
public:
    Control(FormModel& form, std::string name, ControlKind kind, ControlRect rect,
            std::string parent = {});

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);

    // Position relative to the parent (the form, or the frame/strip that
    // holds the control).
    const ControlRect& Rect() const { return rect_; }
    void SetRect(const ControlRect& r);
    void Move(int x, int y) { SetRect({x, y, rect_.w, rect_.h}); }
    const std::string& Parent() const { return parent_; }
    void SetParent(const std::string& parent);
    // In front of its siblings (true) or behind them.
    bool Front() const { return front_; }
    void SetFront(bool front);

    // Text boxes and labels: their text; the digit display: DigitDisplay.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    const std::string& ToolTip() const { return toolTip_; }
    void SetToolTip(const std::string& tip);

    // Lamps.
    bool Lit() const { return lit_; }
    void SetLit(bool lit);
    uint32_t Color() const { return color_; }
    void SetColor(uint32_t c) { color_ = c; }

    // Scroll bars: the value is kept within Min..Max.
    int Value() const { return value_; }
    void SetValue(int v);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);

    // Lists. A sorted list keeps its items in order (without regard to case).
    const std::vector<std::string>& Items() const { return items_; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool s) { sorted_ = s; }
    int AddItem(const std::string& item);  // returns the item's index
    void ClearItems();
    int Selected() const { return selected_; }  // -1: no selection
    void SetSelected(int index);

    // Digit display properties (the text shown is Text()).
    int DigitColor() const { return digitColor_; }
    void SetDigitColor(int c);
    int DigitFormat() const { return digitFormat_; }
    void SetDigitFormat(int f);

    // Image buttons: the number of the hover face shown over the button's
    // painted face (101, 102 or 103), 0 when none is shown.
    int Face() const { return face_; }
    void SetFace(int face);

    // Text boxes that the operator cannot type into.
    bool Locked() const { return locked_; }
    void SetLocked(bool l) { locked_ = l; }

private:
    void Changed(ControlProperty p);

    FormModel& form_;
    std::string name_;
    ControlKind kind_;
    ControlRect rect_;
    std::string parent_;
    bool enabled_ = true, visible_ = true, front_ = true;
    std::string text_, toolTip_;
    bool lit_ = false;
    uint32_t color_ = 0;
    int value_ = 0, min_ = 0, max_ = 0;
    std::vector<std::string> items_;
    bool sorted_ = false;
    int selected_ = -1;
    int digitColor_ = dgBlue, digitFormat_ = dgShortTime;
    bool locked_ = false;
    int face_ = 0;
};

// "cmdMessage" and 1 give "cmdMessage(1)".
std::string Indexed(std::string_view name, int index);

class FormModel {
public:
    using Observer = std::function<void(const Control&, ControlProperty)>;

    FormModel(std::string name, std::string caption, int width, int height);
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    Control& Add(const std::string& name, ControlKind kind, ControlRect rect,
                 const std::string& parent = {});
    // The same, with its text (a frame's title, a label's or a button's
    // caption).
    Control& Add(const std::string& name, ControlKind kind, ControlRect rect,
                 const std::string& parent, const std::string& text);
    // Throws std::out_of_range for an unknown name.
    Control& operator[](std::string_view name) const;
    Control* Find(std::string_view name) const;
    // Every control in the order it was added (the design order).
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    int AddObserver(Observer o);
    void RemoveObserver(int id);

    // The control that has the keyboard focus (empty: the form itself).
    const std::string& Focus() const { return focus_; }
    void SetFocusName(const std::string& name) { focus_ = name; }

private:
    friend class Control;
    void Notify(const Control& c, ControlProperty p);

    std::string name_, caption_;
    int width_, height_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*, std::less<>> byName_;
    std::map<int, Observer> observers_;
    int nextObserver_ = 1;
    std::string focus_;
};

}  // namespace vesk
