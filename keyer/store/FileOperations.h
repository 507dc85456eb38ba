#pragma once
// Small file helpers shared by the keyer's modules. None of them raises;
// failures come back as false or an empty text.

#include <filesystem>
#include <string>

namespace vesk {

// True when an entry (file or folder) of that name exists.
bool FileExists(const std::filesystem::path& path);

// Creates the folder (and any missing parents) unless it exists. True when
// the folder exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

// Deletes one file. True only when the path is not empty, named a file and
// that file was deleted.
bool DeleteFileIfPresent(const std::filesystem::path& path);

// Moves one file to a new path. False when the old path is empty or names no
// file. With replace, a file at the new path is deleted first; without it, an
// existing file there makes the move fail. The result is whether the new path
// names a file afterwards. Moving a file onto itself with replace keeps it.
bool RenameFileTo(const std::filesystem::path& oldPath, const std::filesystem::path& newPath,
                  bool replace);

// The full name (with its extension) of the first ".wav" file (any letter
// case of the extension) in the folder, in name order without regard to case;
// empty when there is none. Hidden files (names starting with '.') and
// folders do not count.
std::string FirstWaveFile(const std::filesystem::path& folder);

// The name, without its extension, of the first ".wav" file (any letter case
// of the extension) in the folder, in name order without regard to case;
// empty when there is none. Hidden files (names starting with '.') and
// folders do not count.
std::string FirstWaveName(const std::filesystem::path& folder);

}  // namespace vesk
