#pragma once
// Whole-file reads and crash-safe whole-file replacement.
//
// ReplaceFileContents writes the new contents to a temporary file in the same
// folder, flushes it to disk, renames it over the original and flushes the
// folder, so a crash or power cut at any moment leaves either the old file or
// the new one, never a part of either.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The file's bytes; nothing when no file exists at the path. Throws
// std::system_error when the file exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces (or creates) the file with the contents. False when any step
// fails, and for a file or folder that is read-only (IsReadOnly); the
// original file is then unchanged and no temporary file is left.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view contents);

// Removes the temporary files that ReplaceFileContents leaves beside the
// file when the program is killed mid-write (".<name>.<16 hex digits>.tmp");
// nothing else is touched. Only for a file no other program is writing.
void RemoveStaleTempFiles(const std::filesystem::path& path);

// For tests: called with the temporary file's path once it is complete and
// flushed, just before the rename. Returning false stops the replacement
// there, as a crash at that moment would. An empty function removes the hook.
using BeforeReplaceHook = std::function<bool(const std::filesystem::path& tempPath)>;
void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook);

}  // namespace vesk
