#include "varnock/calc/number_text.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

TEST(Smoke, Basic) {
    EXPECT_EQ(parse_fixed(".0007").value, 7);
    EXPECT_EQ(format_fixed(78), "0.0078");
    EXPECT_EQ(format_general(0.3 * 0.0014), "0.00042");
}

} // namespace
} // namespace varnock
