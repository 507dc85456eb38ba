/*
 * Formats a media command, its result code and answer as trace text, both texts quoted alike.
 */
#include "audio/MediaTrace.h"

namespace vesk {

std::string QuoteTraceText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Without escaping backslashes, a text ending in one would hide the closing quote; line
        // breaks pass unchanged.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string FormatMediaTrace(const std::string& command, int code, const std::string& answer) {
    return "media " + QuoteTraceText(command) + " -> " + std::to_string(code) + " " +
           QuoteTraceText(answer);
}

}  // namespace vesk
