/*
 * Finds, renames and deletes the ".wav" recordings in a group's memory folders 1 to 4. Listing and
 * path lookup take a group path as given, while deleting and renaming start from the program
 * folder and group name and go through SafeMemoryFolder, whose empty path makes them stop and
 * return false. The memory number n counts from 1 but entries and indicators count from 0, so n -
 * 1 links them.
 */
#include "store/MessageFiles.h"

#include "store/FileOperations.h"
#include "store/GroupFolders.h"
#include "store/GroupNames.h"
#include "store/IniText.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWaveExtension = ".wav";

// The memory folder n of the group, when the group name is usable and the
// folder resolves inside DVKData; empty otherwise.
fs::path SafeMemoryFolder(const fs::path& programFolder, const std::string& group, int n) {
    if (n < 1 || n > 4) return {};
    if (CheckGroupName(programFolder, group) != GroupNameFault::None) return {};
    // The memory folder may itself be a link: check where it resolves to.
    const fs::path folder = MemoryFolderPath(GroupFolderPath(programFolder, group), n);
    return ResolvesInsideDataFolder(programFolder, folder) ? folder : fs::path{};
}

}  // namespace

fs::path GroupFolderOf(const fs::path& path) {
    // Two steps up drop the file name and then the memory folder: "G/Message2/CQ.wav" gives "G".
    if (EndsWithNoCase(path.string(), kWaveExtension)) return path.parent_path().parent_path();
    return path;
}

MessageListing ReadMessageListing(const fs::path& path, const std::string& name) {
    MessageListing listing;
    const fs::path group = GroupFolderOf(path);
    for (int n = 1; n <= 4; ++n) {
        std::string file = FirstWaveFile(MemoryFolderPath(group, n));
        if (file.empty()) continue;
        // Cuts off the four characters of ".wav". This has to come before the move below, which
        // gives up the text of file.
        listing.Entries[n - 1] = file.substr(0, file.size() - 4);
        listing.Files[n] = std::move(file);
        // Empty memories were skipped above, so asking for " " matches none of them. With "CQ" in
        // memories 1 and 3, Matched ends as 2.
        if (EqualsNoCase(listing.Entries[n - 1], name)) listing.Matched = n - 1;
    }
    return listing;
}

std::array<bool, 4> FilledIndicators(const MessageListing& listing, bool fourMemoryMode) {
    std::array<bool, 4> filled{};
    for (int n = 1; n <= 4; ++n)
        filled[n - 1] = !listing.Files[n].empty() && (fourMemoryMode || n <= 2);
    return filled;
}

fs::path MessageFilePath(const fs::path& groupPath, int n, const std::string& name) {
    if (!IsPlainName(name)) return {};
    const fs::path folder = MemoryFolderPath(groupPath, n);
    if (folder.empty()) return {};
    const fs::path found = FindWaveFile(folder, name);
    return found.empty() ? folder / (name + kWaveExtension) : found;
}

bool DeleteMessageRecording(const fs::path& programFolder, const std::string& group, int n,
                            const std::string& entry) {
    if (EndsWithNoCase(entry, "wav")) return false;
    if (CheckMessageName(entry) == MessageNameFault::Separator) return false;
    const fs::path folder = SafeMemoryFolder(programFolder, group, n);
    if (folder.empty()) return false;
    return DeleteFileIfPresent(FindWaveFile(folder, entry));
}

bool RenameMessageRecording(const fs::path& programFolder, const std::string& group, int n,
                            const std::string& oldName, const std::string& newName) {
    if (CheckMessageName(oldName) == MessageNameFault::Separator) return false;
    if (CheckMessageName(newName) != MessageNameFault::None) return false;
    const fs::path folder = SafeMemoryFolder(programFolder, group, n);
    if (folder.empty()) return false;
    const fs::path from = FindWaveFile(folder, oldName);
    if (from.empty()) return false;
    // The extension stays as it was spelt.
    const std::string extension = from.filename().string().substr(oldName.size());
    // Renaming "CQ.WAV" from "CQ" to "Test" keeps what follows the two characters of the old name,
    // ".WAV", and gives "Test.WAV". The final false forbids replacing an existing file.
    return RenameFileTo(from, folder / (newName + extension), false);
}

}  // namespace vesk
