#pragma once
// The recordings of a group's four memories: what the message file list
// shows, and renaming and deleting one recording. A memory folder holds at
// most one ".wav" file; its name without ".wav" is the message's name.

#include <array>
#include <filesystem>
#include <string>

namespace vesk {

// The text of the file list entry of an empty memory.
inline constexpr const char* kEmptyMemoryEntry = " ";

struct MessageListing {
    // Entry i stands for memory i + 1: the recording's name without ".wav",
    // or " " when the memory has none.
    std::array<std::string, 4> Entries{kEmptyMemoryEntry, kEmptyMemoryEntry, kEmptyMemoryEntry,
                                       kEmptyMemoryEntry};
    // Index 1 to 4: the recording's file name with its extension; empty when
    // the memory has none. Index 0 is unused.
    std::array<std::string, 5> Files;
    // The last entry equal (without regard to case) to the name asked for;
    // -1 when none is.
    int Matched = -1;
};

// The group folder of a path: a path ending in ".wav" (any case) is cut back
// from the recording in its memory folder to the group folder; any other
// path is the group folder itself.
std::filesystem::path GroupFolderOf(const std::filesystem::path& path);

// Reads the four memory folders of the group folder (see GroupFolderOf) and
// remembers the entry equal to name. An unreadable memory folder counts as
// empty; nothing here fails.
MessageListing ReadMessageListing(const std::filesystem::path& path, const std::string& name);

// Which indicators are filled: memory n's when it holds a recording; in
// two-memory mode, 3 and 4 stay hollow. Index 0 is memory 1.
std::array<bool, 4> FilledIndicators(const MessageListing& listing, bool fourMemoryMode);

// The recording name of memory n of the group: the file there whose name is
// name followed by ".wav" in any letter case (FindWaveFile), else
// groupPath/Message<n>/<name>.wav. Empty for a name that is no plain name
// (IsPlainName) or a memory number outside 1 to 4.
std::filesystem::path MessageFilePath(const std::filesystem::path& groupPath, int n,
                                      const std::string& name);

// Deletes the recording that file list entry text stands for in memory n of
// the group (its ".wav" in any letter case). Nothing is deleted for an entry
// ending in "wav", an empty memory, a memory number outside 1 to 4, or a
// group or entry name that would reach outside DVKData. True when a file was
// deleted.
bool DeleteMessageRecording(const std::filesystem::path& programFolder, const std::string& group,
                            int n, const std::string& entry);

// Gives the recording oldName of memory n of the group the name newName
// (both without ".wav"; newName untrimmed; the extension keeps its letter
// case), never replacing a file. False when the file could not get the name,
// and for names that CheckMessageName or CheckGroupName refuse.
bool RenameMessageRecording(const std::filesystem::path& programFolder, const std::string& group,
                            int n, const std::string& oldName, const std::string& newName);

}  // namespace vesk
