#pragma once
// Small file helpers shared by the keyer's modules. None of them raises;
// failures come back as false or an empty text.

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

// True when an entry (file or folder) of that name exists.
bool FileExists(const std::filesystem::path& path);

// True when the file or folder exists and must not be written: this account
// may not write it, or it carries no write permission for anyone (marked
// read-only, which holds even for an account that may write anything).
bool IsReadOnly(const std::filesystem::path& path);

// Creates the folder (and any missing parents) unless it exists. True when
// the folder exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

// Deletes one file. True only when the path is not empty, named a file and
// that file was deleted.
bool DeleteFileIfPresent(const std::filesystem::path& path);

// Moves one file to a new path. False when the old path is empty or names no
// file. With replace, the file takes the place of a file at the new path in
// one step (that file stays whole until then, and stays when the move
// fails; across file systems through a temporary file beside it); without
// it, an existing file there makes the move fail. The result is whether the
// move was made. Moving a file onto itself with replace keeps it.
bool RenameFileTo(const std::filesystem::path& oldPath, const std::filesystem::path& newPath,
                  bool replace);

// True when the name ends in ".wav" in any letter case: the one rule by which
// every path finds a memory's recording.
bool IsWaveFileName(std::string_view name);

// The file in the folder whose name is name followed by ".wav" in any letter
// case ("CQ.wav", "CQ.WAV", "CQ.Wav"), the one spelt ".wav" first; empty when
// the folder holds none.
std::filesystem::path FindWaveFile(const std::filesystem::path& folder, std::string_view name);

// The full name (with its extension) of the first ".wav" file (any letter
// case of the extension) in the folder, in name order without regard to case;
// empty when there is none. Hidden files (names starting with '.') and
// folders do not count.
std::string FirstWaveFile(const std::filesystem::path& folder);

// The full name of the first entry of the folder that is named as a ".wav"
// file but is no file (a folder, a named pipe, a link to nothing), as
// FirstWaveFile orders them; empty when there is none. Hidden names do not
// count.
std::string FirstWaveNameThatIsNoFile(const std::filesystem::path& folder);

// The name, without its extension, of the first ".wav" file (any letter case
// of the extension) in the folder, in name order without regard to case;
// empty when there is none. Hidden files (names starting with '.') and
// folders do not count.
std::string FirstWaveName(const std::filesystem::path& folder);

}  // namespace vesk
