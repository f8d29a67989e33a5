/*
 * Pins down number parsing and formatting that don't depend on the locale: the decimal sign is a
 * point, a comma is refused, and text that isn't wholly a number gives no value.
 */
#include <gtest/gtest.h>

#include "core/utilities/InvariantNumber.h"

namespace tuvelo {
namespace {

TEST(InvariantNumber, ParseInt32AcceptsSignsAndWhiteSpaceOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // `{}` stands for no value. 2147483648 is one too many and is refused, not wrapped round. The
    // lowest int is written as a subtraction because 2147483648 doesn't fit an int literal.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"  12\t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"abc", {}},
        {"1,000", {}},
        {"1.5", {}},
        {"12a", {}},
        {"+-1", {}},
        {"--1", {}},
        {"+", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumber::ParseInt32(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(InvariantNumber, FloatsUseThePointAndRoundTrip) {
    EXPECT_EQ(InvariantNumber::FormatFloat(1.5f), "1.5");
    EXPECT_EQ(InvariantNumber::FormatFloat(2.0f), "2");
    EXPECT_EQ(InvariantNumber::FormatFloat(-0.25f), "-0.25");
    EXPECT_EQ(InvariantNumber::ParseFloat(" -0.25 "), -0.25f);
    EXPECT_EQ(InvariantNumber::ParseFloat("1E-05"), 1e-5f);
    EXPECT_EQ(InvariantNumber::ParseFloat("1,5"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseFloat("1.5x"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseFloat(""), std::nullopt);
    // Compared exactly: the text must keep enough digits to bring back the same float, even for
    // 0.1 or a third.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.78f, -9.99e-6f}) {
        EXPECT_EQ(InvariantNumber::ParseFloat(InvariantNumber::FormatFloat(value)), value);
    }
}

}  // namespace
}  // namespace tuvelo
