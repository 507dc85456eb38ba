/*
 * Checks the parser for "speed,parity,data,stop" texts, which gives a filled result for a usable
 * text and an empty one otherwise. The parity letter comes back in lower case, and blanks around
 * the four parts are ignored.
 */
#include "port/CommSettings.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(CommSettings, AcceptsSpeedParityDataStop) {
    struct Case {
        const char* text;
        int speed;
        char parity;
        int data;
        int stop;
    } cases[] = {
        {"1200,n,8,1", 1200, 'n', 8, 1},         {"19200,N,8,1", 19200, 'n', 8, 1},
        {" 9600 , e , 7 , 2 ", 9600, 'e', 7, 2}, {"300,o,5,1", 300, 'o', 5, 1},
        {"115200,n,8,1", 115200, 'n', 8, 1},
    };
    // ASSERT stops the test at a refused text, since the lines after it read through the empty
    // result.
    for (const auto& c : cases) {
        auto s = ParseCommSettings(c.text);
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(s->speed, c.speed) << c.text;
        EXPECT_EQ(s->parity, c.parity) << c.text;
        EXPECT_EQ(s->dataBits, c.data) << c.text;
        EXPECT_EQ(s->stopBits, c.stop) << c.text;
    }
}

TEST(CommSettings, RefusesTextsThatCannotBeUsed) {
    // These cover a wrong count of parts, speeds that are not supported or not numbers, and
    // parity, data or stop values that are unknown, empty or too long. 1201 shows that a positive
    // number alone is not enough.
    const char* bad[] = {"",           "1200",       "1200,n,8",     "1200,n,8,1,1",
                         "1201,n,8,1", "0,n,8,1",    "-1200,n,8,1",  "abc,n,8,1",
                         "1200,x,8,1", "1200,,8,1",  "1200,no,8,1",  "1200,n,9,1",
                         "1200,n,4,1", "1200,n,8,3", "1200,n,8,1.5", "1200 baud,n,8,1"};
    for (const char* text : bad) EXPECT_FALSE(ParseCommSettings(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace vesk
