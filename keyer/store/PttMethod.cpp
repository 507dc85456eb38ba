/*
 * Turns push-to-talk methods into the settings file's words and back; reading compares against
 * PttMethodWord, so both directions share one spelling.
 */
#include <algorithm>
#include <cctype>

#include "store/IniText.h"
#include "store/KeyerSettings.h"

namespace vesk {

const char* PttMethodWord(PttMethod method) {
    switch (method) {
        case PttMethod::Cat: return "CAT";
        case PttMethod::Rigctld: return "RIGCTLD";
        case PttMethod::Cm108: return "CM108";
        case PttMethod::Serial: break;
    }
    return "SERIAL";
}

PttMethod PttMethodFromWord(const std::string& word) {
    std::string w(TrimBlanks(word));
    std::transform(w.begin(), w.end(), w.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Serial is left out because it is the result when nothing matches; " cat " arrives here as
    // "CAT".
    for (PttMethod m : {PttMethod::Cat, PttMethod::Rigctld, PttMethod::Cm108})
        if (w == PttMethodWord(m)) return m;
    return PttMethod::Serial;
}

}  // namespace vesk
