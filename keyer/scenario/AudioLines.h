#pragma once
// Script lines for the sound devices: named devices of the virtual card that
// come and go, the devices and PTT timing chosen, and what each device
// played.

namespace vesk {

class ScenarioRunner;

void AddAudioLines(ScenarioRunner& runner);

}  // namespace vesk
