#pragma once
// The settings routines bound to the settings and groups files of a program
// folder.

#include <filesystem>

#include "core/ZelvoControl.h"

namespace vesk {

SettingsRoutines FileSettingsRoutines(const std::filesystem::path& programFolder);

}  // namespace vesk
