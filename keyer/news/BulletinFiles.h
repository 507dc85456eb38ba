#pragma once
// Copying a bulletin file into the keyer's News folder with a progress
// display. The copy is written beside its target under a temporary name and
// renamed over it only when it is whole, so a failed or cancelled copy
// leaves a file of that name in the folder as it was.

#include <filesystem>
#include <string>

#include "platform/UserPrompts.h"

namespace vesk {

enum class CopyOutcome { Copied, Cancelled, Failed };

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    std::string error;  // why it failed
};

// Copies from to to (replacing a file there); progress (may be null) is
// advanced as the bytes are written and may cancel the copy.
CopyResult CopyWithProgress(const std::filesystem::path& from, const std::filesystem::path& to,
                            ProgressDisplay* progress);

}  // namespace vesk
