// The tolerance, the pressing tick and the copper fills in a technology file.
#include "varnock/files/technology_json.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

TEST(BoardPracticeFile, RoundTripKeepsToleranceTickAndEveryFill) {
    Stackup s = default_stackup();
    s.tolerance = "0.1 mm";
    s.press = true;
    s.fill[0] = "100";
    s.fill[5] = "45.5";
    s.fill[11] = "\"odd\" \\ text";
    const DecodedTechnology d = decode_technology(encode_technology(s, {}));
    ASSERT_TRUE(d.problem.isEmpty()) << d.problem.toStdString();
    EXPECT_EQ(d.technology.tolerance, s.tolerance);
    EXPECT_TRUE(d.technology.press);
    EXPECT_EQ(d.technology.fill, s.fill);
}

// A file written before these were kept opens with the start-up tolerance, no pressing and
// every fill following its type.
TEST(BoardPracticeFile, OlderFileOpensWithDefaults) {
    QByteArray bytes = encode_technology(default_stackup(), {});
    bytes.replace(",\"press\":false", "");
    bytes.replace(",\"tolerance\":\"10%\"", "");
    bytes.replace("\"fill\":\"\",", "");
    ASSERT_FALSE(bytes.contains("fill"));
    ASSERT_FALSE(bytes.contains("press"));
    ASSERT_FALSE(bytes.contains("tolerance"));
    const DecodedTechnology d = decode_technology(bytes);
    ASSERT_TRUE(d.problem.isEmpty()) << d.problem.toStdString();
    EXPECT_EQ(d.technology, default_stackup());
}

TEST(BoardPracticeFile, PressThatIsNoTickIsRefused) {
    QByteArray bytes = encode_technology(default_stackup(), {});
    bytes.replace("\"press\":false", "\"press\":\"yes\"");
    EXPECT_EQ(decode_technology(bytes).problem.toStdString(),
              "The pressing of pre-preg is neither true nor false.");
}

} // namespace
} // namespace varnock
