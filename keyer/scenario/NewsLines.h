#pragma once
// Script lines of the bulletins: what the next open-file dialogs and popup
// menus get.
//
//   file [PATH]   the next open-file dialog answers PATH (the rest of the
//                 line; "$ROOT" stands for the program folder); without a
//                 path it is cancelled
//   menu [ITEM]   the next popup menu chooses the item with that text;
//                 without one it is closed without a choice

namespace vesk {

class ScenarioRunner;

void AddNewsLines(ScenarioRunner& runner);

}  // namespace vesk
