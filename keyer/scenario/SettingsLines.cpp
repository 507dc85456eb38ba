/*
 * Lets a script work the settings dialog and set up the simulated ports and modems behind it. When
 * the keyer opens the dialog, the driver registered with the prompts hooks its callbacks to the
 * trace and loads it. For a modal dialog it then keeps the event host going, so that later script
 * steps can reach the dialog from inside that call. The settings actions find the open dialog
 * through the keyer when they run, while control names and numbers are checked as the script is
 * read.
 */
#include "scenario/SettingsLines.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/CommPortSelector.h"
#include "scenario/Reports.h"
#include "scenario/ScenarioRunner.h"

namespace vesk {

namespace {

std::string ItemsText(const Control& c) {
    std::string text = "[";
    for (size_t i = 0; i < c.Items().size(); ++i) text += (i ? ", " : "") + Quoted(c.Items()[i]);
    return text + "]";
}

// Shows the dialog the keyer opens: traces it, loads it and, when it is
// modal, lets the script run inside it until it closes.
void DriveSettingsDialog(ScenarioRunner& runner, CommPortSelector& d) {
    // The keyer has asked again for a dialog that is already up. Returning here also keeps a
    // second observer from being added, which would trace each change twice.
    if (d.Loaded()) {
        runner.Trace("settings forward");
        return;
    }
    runner.Trace("settings open " + Quoted(CommPortSelector::kCaption) +
                 (d.Modal() ? " modal" : " modeless"));
    // A list is traced whole, once it has been filled: before the next
    // change of the dialog, or at the end of the load (the port list; the
    // device lists when they are read again).
    auto itemsPending = std::make_shared<std::vector<std::string>>();
    // exchange empties the shared list before anything is traced, so no name is written twice. The
    // items are read from the model only now, which is why the line shows the filled list. The
    // list is shared because the observer outlives this function when the dialog is modeless.
    auto flushItems = [&runner, &d, itemsPending] {
        for (const std::string& name : std::exchange(*itemsPending, {}))
            runner.Trace("settings items " + name + " " + ItemsText(d.Model()[name]));
    };
    d.Model().AddObserver([&runner, itemsPending, flushItems](const Control& c, ControlProperty p) {
        if (p == ControlProperty::Items) {
            if (std::find(itemsPending->begin(), itemsPending->end(), c.Name()) ==
                itemsPending->end())
                itemsPending->push_back(c.Name());
            return;
        }
        std::string line = TraceLineFor(c, p);
        // TraceLineFor gives nothing for scroll values, so the dialog's scroll bars get their line
        // here.
        if (line.empty() && p == ControlProperty::Value && c.Kind() == ControlKind::ScrollBar)
            line = "value " + c.Name() + " " + std::to_string(c.Value());
        // A change that is not traced leaves before the flush, so it does not cut a list short
        // while it is being filled.
        if (line.empty()) return;
        flushItems();
        runner.Trace("settings " + line);
    });
    d.OnBeep([&runner] { runner.Trace("settings beep"); });
    d.OnDropDown([&runner] { runner.Trace("settings dropdown cboPort"); });
    d.OnBusyPointer(
        [&runner](bool busy) { runner.Trace(busy ? "settings pointer busy" : "settings pointer normal"); });
    d.OnUnload([&runner] { runner.Trace("settings close"); });
    // Comes after the callbacks are set, so that changes made by loading are traced as well.
    d.Load();
    flushItems();
    // A modeless dialog stays open after this return, and its callbacks go on tracing.
    if (!d.Modal()) return;
    VirtualEventHost& host = runner.Host();
    while (d.Loaded()) {
        const bool posted = host.HasPosted();
        // With nothing posted and the script's time used up, no script step is left to close the
        // dialog, so Cancel ends a loop that could otherwise go on for good.
        if (!posted && host.Elapsed() >= runner.ScriptEnd()) {
            runner.Trace("settings script ended");
            d.ClickCancel();
            break;
        }
        // Without posted work the slice ends at the script's end: at 1800 of 2500 it is 700. The
        // test above guarantees that the end still lies ahead, so the subtraction cannot wrap.
        // Slices of at most 1000 make the loop look at Loaded again regularly.
        const uint64_t rest = posted ? 1000 : runner.ScriptEnd() - host.Elapsed();
        host.ProcessPendingEvents(static_cast<uint32_t>(std::min<uint64_t>(rest, 1000)));
    }
}

}  // namespace

void AddSettingsLines(ScenarioRunner& runner) {
    ZelvoControl& k = runner.Keyer();
    runner.Prompts().SetCommPortSelectorDriver(
        [&runner](CommPortSelector& d) { DriveSettingsDialog(runner, d); });

    // The dialog's control names, for checking script lines.
    auto names = std::make_shared<std::set<std::string>>();
    {
        // Built only to read its control names and never loaded; it is gone at the end of the
        // block, while the parser keeps the set alive through the shared pointer.
        CommPortSelector sample(k, 0, false);
        for (const auto& c : sample.Model().Controls()) names->insert(c->Name());
    }
    auto control = [names](const std::string& name) {
        if (!names->count(name)) throw ScriptError{"no settings control named \"" + name + "\""};
        return name;
    };
    // Runs f on the open dialog; traces that none is open otherwise.
    auto onDialog = [&runner, &k](std::function<void(CommPortSelector&)> f) {
        // The dialog is looked up when the step runs, since it opens and closes during the run. A
        // step that finds none leaves a trace line and does not fail the script.
        return [&runner, &k, f] {
            CommPortSelector* d = k.SettingsDialog();
            if (!d || !d->Loaded()) {
                runner.Trace("settings not open");
                return;
            }
            f(*d);
        };
    };
    runner.AddLine("settings", [control, onDialog](const ScriptLine& l) -> std::function<void()> {
        if (l.words.empty()) throw ScriptError{"settings needs click, select, scroll, type or key"};
        const std::string what = l.words[0];
        if (what == "click") {
            NeedWords(l, 2, 3);
            const std::string name = control(l.words[1]);
            int button = kLeftButton;
            if (l.words.size() == 3) {
                const std::string b = Lower(l.words[2]);
                if (b == "right")
                    button = kRightButton;
                else if (b == "middle")
                    button = kMiddleButton;
                else if (b != "left")
                    throw ScriptError{"bad mouse button \"" + l.words[2] + "\""};
            }
            return onDialog([name, button](CommPortSelector& d) { d.MouseUp(name, button); });
        }
        if (what == "select") {
            NeedWords(l, 3, 3);
            const std::string name = control(l.words[1]);
            // The range only catches slips in the script; whether the list has that many entries
            // is not checked here.
            const int index = static_cast<int>(ParseNumber(l.words[2], 0, 1000, "index"));
            return onDialog([name, index](CommPortSelector& d) { d.ListClick(name, index); });
        }
        if (what == "scroll") {
            NeedWords(l, 3, 3);
            const std::string name = control(l.words[1]);
            const int value = static_cast<int>(ParseNumber(l.words[2], 0, 100000, "value"));
            return onDialog([name, value](CommPortSelector& d) { d.ScrollTo(name, value); });
        }
        if (what == "type") {
            if (l.words.size() < 2) throw ScriptError{"settings type needs a text box"};
            const std::string name = control(l.words[1]);
            std::string text;
            // The words are joined with single blanks, so a longer gap in the script shrinks to
            // one. With no words after the box name the text is empty.
            for (size_t i = 2; i < l.words.size(); ++i) text += (i > 2 ? " " : "") + l.words[i];
            return onDialog([name, text](CommPortSelector& d) { d.TypeText(name, text); });
        }
        if (what == "key") {
            NeedWords(l, 2, 2);
            if (Lower(l.words[1]) != "esc") throw ScriptError{"settings key knows only Esc"};
            return onDialog([](CommPortSelector& d) { d.KeyDown(kKeyEscape); });
        }
        throw ScriptError{"settings needs click, select, scroll, type or key"};
    });

    FakeCommPort& port = runner.Port();
    runner.AddLine("portstate", [&port](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 2, 2);
        const int n = static_cast<int>(ParseNumber(l.words[0], 1, 16, "port"));
        const std::string state = Lower(l.words[1]);
        PortPresence presence;
        // "pulled": an adapter pulled out while the keyer may hold it open.
        // It is absent from now on, and the open port's lines no longer
        // change nor can its inputs be read. "free" on that number plugs it
        // in again.
        const bool pulled = state == "pulled";
        if (state == "free")
            presence = PortPresence::Free;
        else if (state == "absent" || pulled)
            presence = PortPresence::Absent;
        else if (state == "inuse")
            presence = PortPresence::InUse;
        else
            throw ScriptError{"portstate needs free, absent, inuse or pulled"};
        return [&port, n, presence, pulled] {
            port.SetPresence(n, presence);
            // Only the port the keyer has selected can have failing lines. If that is port 3,
            // "portstate 3 pulled" turns both failures on and "portstate 3 free" turns them off
            // again, while "absent" and "inuse" change the presence and leave the failures as they
            // were.
            if (port.GetCommPort() == n && (pulled || presence == PortPresence::Free)) {
                port.FailLineChanges(pulled);
                port.FailInputReads(pulled);
            }
        };
    });
    runner.AddLine("modem", [&port](const ScriptLine& l) -> std::function<void()> {
        NeedWords(l, 3, 4);
        const int n = static_cast<int>(ParseNumber(l.words[0], 1, 16, "port"));
        const std::string command = l.words[1];
        // A modem's result line: CR LF, the word, CR LF.
        const std::string answer = "\r\n" + l.words[2] + "\r\n";
        // Without a fourth word the speed is 0, which a script cannot give itself, as the range
        // starts at 110.
        const int speed =
            l.words.size() == 4 ? static_cast<int>(ParseNumber(l.words[3], 110, 230400, "speed")) : 0;
        return [&port, n, command, answer, speed] { port.SetModemAnswer(n, command, answer, speed); };
    });
}

}  // namespace vesk
