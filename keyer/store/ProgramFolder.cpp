/*
 * Chooses the root folder for the keyer's files and gets it ready. PrepareProgramFolder drives the
 * rest: ResolveProgramFolder picks the executable's folder or a per-user one, a per-user one is
 * created and seeded from the shipped data, and the data folder is made last. Errors while seeding
 * are kept in error codes, so what could not be copied is passed over.
 */
#include "store/ProgramFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "store/FileOperations.h"
#include "store/GroupFolders.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDataFolderName = "vesk2-voice-keyer";
}

ProgramEnvironment CurrentEnvironment() {
    ProgramEnvironment env;
    if (const char* v = std::getenv("XDG_DATA_HOME")) env.XdgDataHome = v;
    if (const char* v = std::getenv("HOME")) env.Home = v;
    // An empty $HOME is treated like a missing one.
    if (env.Home.empty()) {
        // Without $HOME, the home folder of the account.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) env.Home = pw->pw_dir;
    }
    return env;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path ShippedDataFolder(const fs::path& exeFolder) {
    // Normalising works on the text alone: "/usr/bin" gives "/usr/share/vesk2-voice-keyer",
    // whether or not that folder exists.
    return (exeFolder / ".." / "share" / kDataFolderName).lexically_normal();
}

fs::path PluginFolder(const fs::path& exeFolder) {
    std::error_code ec;
    const fs::path beside = exeFolder / "plugins";
    if (fs::is_directory(beside, ec)) return beside;
    return (exeFolder / ".." / VESK_INSTALLED_PLUGIN_DIR).lexically_normal();
}

bool FolderIsWritable(const fs::path& folder) {
    // Creating a file in a folder takes search permission as well as write permission, hence both
    // bits.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path ResolveProgramFolder(const fs::path& exeFolder, const ProgramEnvironment& env,
                              const std::function<bool(const fs::path&)>& isWritable) {
    std::error_code ec;
    if (isWritable(exeFolder) && !fs::is_directory(ShippedDataFolder(exeFolder), ec))
        return exeFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the convention says.
    fs::path dataHome = env.XdgDataHome;
    if (dataHome.empty() || dataHome.is_relative())
        dataHome = fs::path(env.Home) / ".local" / "share";
    return dataHome / kDataFolderName;
}

void SeedProgramFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    // ec ends the walk when the tree cannot be read further. itemEc belongs to one entry, so an
    // entry that fails is skipped and the walk goes on.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code itemEc;
        const fs::path target = to / fs::relative(it->path(), from, itemEc);
        if (itemEc) continue;
        if (it->is_directory(itemEc)) {
            fs::create_directories(target, itemEc);
        } else if (it->is_regular_file(itemEc) && !fs::exists(target, itemEc)) {
            // Reached only when no target was found, so a file the user has changed survives later
            // starts.
            fs::create_directories(target.parent_path(), itemEc);
            fs::copy_file(it->path(), target, itemEc);
        }
    }
}

bool EnsureDataFolders(const fs::path& programFolder) {
    return EnsureFolder(DataFolderPath(programFolder));
}

fs::path PrepareProgramFolder(const fs::path& exeFolder, const ProgramEnvironment& env) {
    fs::path folder = ResolveProgramFolder(exeFolder, env);
    if (folder != exeFolder) {
        EnsureFolder(folder);
        SeedProgramFolder(ShippedDataFolder(exeFolder), folder);
    }
    EnsureDataFolders(folder);
    return folder;
}

}  // namespace vesk
