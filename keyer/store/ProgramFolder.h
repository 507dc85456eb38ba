#pragma once
// The program folder: the root of every file the keyer reads and writes.
//
// It is the executable's folder when that folder is writable and no shipped
// data folder lies beside it (a portable install, and the build tree).
// Otherwise (an installed program: /usr/bin with /usr/share/vesk2-voice-keyer,
// even when run by root, who may write /usr/bin) it is a per-user data folder,
// $XDG_DATA_HOME/vesk2-voice-keyer (by default ~/.local/share/vesk2-voice-keyer),
// which is given every file the program ships that it does not hold yet.

#include <filesystem>
#include <functional>
#include <string>

namespace vesk {

// The environment values the choice depends on.
struct ProgramEnvironment {
    std::string XdgDataHome;  // $XDG_DATA_HOME, may be empty
    std::string Home;         // $HOME
};

ProgramEnvironment CurrentEnvironment();

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Where the program's shipped files are when the executable's folder is not
// writable: <exe folder>/../share/vesk2-voice-keyer.
std::filesystem::path ShippedDataFolder(const std::filesystem::path& exeFolder);

// Where the program's control libraries (the digit display) are: "plugins"
// in the executable's folder when it is there (a portable install, the build
// tree), else the installed plugin folder <exe folder>/../lib/<multiarch>/vesk2-voice-keyer.
std::filesystem::path PluginFolder(const std::filesystem::path& exeFolder);

// True when files can be created in the folder.
bool FolderIsWritable(const std::filesystem::path& folder);

// The program folder for an executable in exeFolder. Decides only; creates nothing.
std::filesystem::path ResolveProgramFolder(
    const std::filesystem::path& exeFolder, const ProgramEnvironment& env,
    const std::function<bool(const std::filesystem::path&)>& isWritable = FolderIsWritable);

// Copies every file under from that has no counterpart under to yet,
// creating folders as needed; existing files are never overwritten.
void SeedProgramFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the DVKData folder under the program folder if it is missing.
// True when it exists afterwards.
bool EnsureDataFolders(const std::filesystem::path& programFolder);

// Resolves the program folder, creates it, seeds a per-user one from the
// shipped files, and makes sure DVKData exists.
std::filesystem::path PrepareProgramFolder(const std::filesystem::path& exeFolder,
                                           const ProgramEnvironment& env);

}  // namespace vesk
