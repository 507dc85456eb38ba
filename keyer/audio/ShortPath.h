#pragma once
// Device names of files in media commands. Files are named by their path;
// a path that holds a blank is written in double quotes, which the command
// parser reads as one word. A name that cannot be written safely (a double
// quote or a control character in it) is never put into a command: these
// functions give an empty name for it, and commands are not sent with it.

#include <string>

namespace vesk {

// True when the text holds no double quote and no control character.
bool IsSafeMediaName(const std::string& name);

// The path as a command word: in double quotes when it holds a blank; empty
// when it is not safe.
std::string MediaDeviceName(const std::string& path);

// The device name of a file for commands. Without createIfMissing (the
// devices to play) it is empty when the file does not exist. With it (the
// paths to save to) a file that does not exist yet is first created empty.
std::string GetShortPath(const std::string& path, bool createIfMissing = false);

}  // namespace vesk
