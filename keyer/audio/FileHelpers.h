#pragma once
// Small file helpers the audio, store and news modules share.

#include <string>

namespace vesk {

// True when an entry (file or folder) of that name exists.
bool FileExists(const std::string& path);

// Creates the folder (and its parents) unless it exists; errors are ignored.
void EnsureFolder(const std::string& folder);

// Moves a file to a new path. With replace, a file already there is
// replaced; without it the move fails when one is there. Works across file
// systems. True when the file is at its new path.
bool RenameFileTo(const std::string& from, const std::string& to, bool replace);

// Deletes a file if it is there. True when no file of that name is left.
bool DeleteFileIfPresent(const std::string& path);

}  // namespace vesk
