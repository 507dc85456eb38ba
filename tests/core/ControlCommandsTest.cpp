// The control command's requests as the keyer reads them. What they do is
// shown by the scenario rig-keying (a send, its status, a second send
// refused while busy, the stop, tuning).
#include <gtest/gtest.h>

#include "core/ControlCommands.h"

namespace vesk {
namespace {

TEST(ControlRequests, TheFiveRequestsAndNothingElse) {
    using Kind = ControlRequest::Kind;
    struct Case {
        const char* text;
        bool valid;
        Kind kind;
        int memory;
    } cases[] = {
        {"send 1", true, Kind::Send, 1},   {" send  4 ", true, Kind::Send, 4},
        {"stop", true, Kind::Stop, 0},     {"id", true, Kind::Identify, 0},
        {"tune", true, Kind::Tune, 0},     {"status\r", true, Kind::Status, 0},
        {"send 0", false, Kind::Status, 0}, {"send 5", false, Kind::Status, 0},
        {"send 12", false, Kind::Status, 0}, {"send", false, Kind::Status, 0},
        {"stop now", false, Kind::Status, 0}, {"STOP", false, Kind::Status, 0},
        {"", false, Kind::Status, 0},       {"quit", false, Kind::Status, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ControlRequest> r = ParseControlRequest(c.text);
        ASSERT_EQ(r.has_value(), c.valid);
        if (!r) continue;
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->memory, c.memory);
        EXPECT_EQ(ParseControlRequest(ControlRequestText(*r))->kind, c.kind);
    }
}

}  // namespace
}  // namespace vesk
