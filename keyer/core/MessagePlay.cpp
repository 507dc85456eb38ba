#include "core/MessagePlay.h"

#include "core/ZelvoControl.h"

namespace vesk {

void PlayMessageFile(ZelvoControl& keyer, const std::string& path) {
    if (keyer.PlayLocal()) keyer.PlayLocal()(path);
}

}  // namespace vesk
