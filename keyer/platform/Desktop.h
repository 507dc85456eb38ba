#pragma once
// What the keyer asks of the desktop: the trash, opening folders, addresses
// and documents, starting a program, the help window. Each returns false
// when it failed.

#include <string>
#include <vector>

namespace vesk {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool MoveToTrash(const std::string& path) = 0;
    virtual bool OpenFolder(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool StartProgram(const std::string& program) = 0;
    // Starts a program with its arguments (no shell: nothing in them is read
    // as a command).
    virtual bool StartProgramWith(const std::string& program,
                                  const std::vector<std::string>& /*arguments*/) {
        (void)program;
        return false;
    }
    // True when a program of that name can be found on the search path.
    virtual bool HasProgram(const std::string& /*program*/) const { return false; }
    // Shows a help document (Markdown) in a help window owned by the main
    // window. False when it cannot be shown.
    virtual bool ShowHelp(const std::string& /*path*/) { return false; }
};

}  // namespace vesk
