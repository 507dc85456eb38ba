#pragma once
// The keyer's serial control: a port by number, open and close, the RTS and
// DTR outputs, the CTS and DSR inputs, line settings, output and input.
// Every failure is reported as a CommPortError (description, number, source).
// No platform types appear here; adapters live beside it.

#include <stdexcept>
#include <string>

namespace vesk {

struct CommPortError : std::runtime_error {
    CommPortError(std::string description, int number, std::string source)
        : std::runtime_error(description), Description(std::move(description)),
          Number(number), Source(std::move(source)) {}
    std::string Description;
    int Number;
    std::string Source;
};

class CommPort {
public:
    virtual ~CommPort() = default;

    virtual void SetCommPort(int number) = 0;  // 1..16; used by the next open
    virtual int GetCommPort() const = 0;

    virtual bool PortOpen() const = 0;
    // Opening raises the outputs whose enables are on; closing drops both.
    // Throws CommPortError when the port is absent or in use.
    virtual void SetPortOpen(bool open) = 0;

    virtual void SetRTSEnable(bool on) = 0;
    virtual bool RTSEnable() const = 0;
    virtual void SetDTREnable(bool on) = 0;
    virtual bool DTREnable() const = 0;

    virtual bool CTSHolding() const = 0;
    virtual bool DSRHolding() const = 0;

    virtual void SetSettings(const std::string& settings) = 0;  // "1200,n,8,1"
    virtual void Output(const std::string& text) = 0;
    virtual std::string Input() = 0;
    virtual int InBufferCount() const = 0;
};

}  // namespace vesk
