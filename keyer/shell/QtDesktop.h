#pragma once
// The desktop services on Qt: the freedesktop trash, and opening folders and
// addresses with the desktop's own programs.

#include "platform/Desktop.h"

namespace vesk {

class QtDesktop : public Desktop {
public:
    bool MoveToTrash(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool StartProgram(const std::string& program) override;
};

}  // namespace vesk
