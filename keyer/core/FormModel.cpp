/*
 * Holds a form's controls as data and tells observers of changes, so that a view can follow
 * without the logic knowing it. A setter stores the new value first and then goes through Changed
 * to FormModel::Notify, so an observer already reads the new state. The calls are made directly,
 * and the setter returns only after the observers have run. Apart from SetFront, setting a value
 * that is already there tells nobody.
 */
#include "core/FormModel.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vesk {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter because tolower is undefined for a negative char, which a non-ASCII
        // byte can be.
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

Control::Control(FormModel& form, std::string name, ControlKind kind, ControlRect rect,
                 std::string parent)
    : form_(form), name_(std::move(name)), kind_(kind), rect_(rect), parent_(std::move(parent)) {}

void Control::Changed(ControlProperty p) {
    form_.Notify(*this, p);
}

void Control::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Changed(ControlProperty::Enabled);
}

void Control::SetVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    Changed(ControlProperty::Visible);
}

void Control::SetRect(const ControlRect& r) {
    if (rect_ == r) return;
    rect_ = r;
    Changed(ControlProperty::Geometry);
}

void Control::SetParent(const std::string& parent) {
    if (parent_ == parent) return;
    parent_ = parent;
    Changed(ControlProperty::Parent);
}

void Control::SetFront(bool front) {
    // Bringing a control to the front always tells the observers, so that a
    // control already in front goes above a sibling raised meanwhile.
    front_ = front;
    Changed(ControlProperty::ZOrder);
}

void Control::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    Changed(ControlProperty::Text);
}

void Control::SetToolTip(const std::string& tip) {
    if (toolTip_ == tip) return;
    toolTip_ = tip;
    Changed(ControlProperty::ToolTip);
}

void Control::SetFace(int face) {
    if (face_ == face) return;
    face_ = face;
    Changed(ControlProperty::Face);
}

void Control::SetLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    Changed(ControlProperty::Lit);
}

void Control::SetValue(int v) {
    // The limits are put in order first because a range may run backwards and clamp needs low
    // before high. With min 100 and max 0, a value of 130 becomes 100.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (value_ == v) return;
    value_ = v;
    Changed(ControlProperty::Value);
}

void Control::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // Pulls the value into the new range: 80 under a range of 0 to 50 becomes 50 and is reported
    // as a Value change. When the value still fits, observers hear nothing of the new limits.
    int v = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    if (v != value_) {
        value_ = v;
        Changed(ControlProperty::Value);
    }
}

int Control::AddItem(const std::string& item) {
    size_t at = items_.size();
    if (sorted_) {
        // Needs the items to be in this order already. An equal entry goes after those present:
        // "ALPHA" added to "alpha", "Beta" lands at 1.
        auto it = std::upper_bound(items_.begin(), items_.end(), item, LessNoCase);
        at = static_cast<size_t>(it - items_.begin());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    // Keeps the selection on the same entry: with 1 selected, an insertion at 1 makes it 2.
    // Observers get only the Items notice for this. No selection, -1, lies below every position
    // and stays.
    if (selected_ >= static_cast<int>(at)) ++selected_;
    Changed(ControlProperty::Items);
    return static_cast<int>(at);
}

void Control::ClearItems() {
    bool hadSelection = selected_ != -1;
    if (items_.empty() && !hadSelection) return;
    items_.clear();
    // Reset before the first notice, so that an observer of Items does not find a selection
    // pointing into the emptied list.
    selected_ = -1;
    Changed(ControlProperty::Items);
    if (hadSelection) Changed(ControlProperty::Selected);
}

void Control::SetSelected(int index) {
    // An index outside the list clears the selection instead of failing: with three items, 3
    // becomes -1.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (selected_ == index) return;
    selected_ = index;
    Changed(ControlProperty::Selected);
}

void Control::SetDigitColor(int c) {
    if (digitColor_ == c) return;
    digitColor_ = c;
    Changed(ControlProperty::Digit);
}

void Control::SetDigitFormat(int f) {
    if (digitFormat_ == f) return;
    digitFormat_ = f;
    Changed(ControlProperty::Digit);
}

std::string Indexed(std::string_view name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

FormModel::FormModel(std::string name, std::string caption, int width, int height)
    : name_(std::move(name)), caption_(std::move(caption)), width_(width), height_(height) {}

Control& FormModel::Add(const std::string& name, ControlKind kind, ControlRect rect,
                        const std::string& parent) {
    // Tested before anything is stored, so a duplicate name throws and leaves the form as it was.
    if (byName_.count(name)) throw std::logic_error("duplicate control " + name);
    // Each control is allocated on its own, so the reference returned and the pointer kept in
    // byName_ stay valid as controls_ grows.
    controls_.push_back(std::make_unique<Control>(*this, name, kind, rect, parent));
    Control& c = *controls_.back();
    byName_.emplace(name, &c);
    return c;
}

Control& FormModel::Add(const std::string& name, ControlKind kind, ControlRect rect,
                        const std::string& parent, const std::string& text) {
    Control& c = Add(name, kind, rect, parent);
    c.SetText(text);
    return c;
}

// For names that must exist: an unknown one throws, while Find returns null for the caller to
// test.
Control& FormModel::operator[](std::string_view name) const {
    Control* c = Find(name);
    if (!c) throw std::out_of_range("no control named " + std::string(name));
    return *c;
}

Control* FormModel::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

int FormModel::AddObserver(Observer o) {
    // Ids only count up, so the id of a removed observer is not given to a later one.
    int id = nextObserver_++;
    observers_.emplace(id, std::move(o));
    return id;
}

void FormModel::RemoveObserver(int id) {
    observers_.erase(id);
}

void FormModel::Notify(const Control& c, ControlProperty p) {
    // Copy the ids first: an observer may remove itself.
    std::vector<int> ids;
    ids.reserve(observers_.size());
    for (auto& [id, o] : observers_) ids.push_back(id);
    for (int id : ids) {
        // Looked up afresh for each id, so an observer removed by an earlier one in this round is
        // skipped. One added during the round is not in the copied ids and first hears of the next
        // change.
        auto it = observers_.find(id);
        if (it != observers_.end()) it->second(c, p);
    }
}

}  // namespace vesk
