#pragma once
// What the keyer asks of the desktop: the trash, opening folders, addresses
// and documents, starting a program. Each returns false when it failed.

#include <string>

namespace vesk {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool MoveToTrash(const std::string& path) = 0;
    virtual bool OpenFolder(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool StartProgram(const std::string& program) = 0;
};

}  // namespace vesk
