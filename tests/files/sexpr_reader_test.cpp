// The s-expression reader token by token: every kind of whitespace, strings with KiCad's
// escapes and line breaks, tokens with nothing between them, and texts that end too soon.
#include "varnock/files/sexpr_reader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnock {
namespace {

using Kind = SexprToken::Kind;

// "(" ")" for lists, a:word, t:text, END, FAULT; each followed by @line.
std::string token_text(const SexprToken& token) {
    static constexpr const char* kinds[] = {"(", ")", "a:", "t:", "END", "FAULT"};
    std::string text = kinds[static_cast<int>(token.kind)];
    if (token.kind == Kind::atom || token.kind == Kind::text) {
        text += token.text.toStdString();
    }
    return text + "@" + std::to_string(token.line);
}

std::vector<std::string> tokens(SexprReader& reader) {
    std::vector<std::string> found;
    for (;;) {
        const SexprToken token = reader.next();
        found.push_back(token_text(token));
        if (token.kind == Kind::end) {
            return found;
        }
        if (token.kind == Kind::fault) {
            found.push_back(token_text(reader.next())); // a fault stays a fault
            return found;
        }
    }
}

struct TokenCase {
    const char* name;
    QByteArray input;
    std::vector<std::string> expected;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(ReadTokens, FromMemoryAndFromADevice) {
    SexprReader from_memory(GetParam().input);
    EXPECT_EQ(tokens(from_memory), GetParam().expected);
    QByteArray copy = GetParam().input;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SexprReader from_device(buffer);
    EXPECT_EQ(tokens(from_device), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sexpr, ReadTokens,
    testing::Values(
        TokenCase{
            "List", "(a \"b c\" 1.5)", {"(@1", "a:a@1", "t:b c@1", "a:1.5@1", ")@1", "END@1"}},
        TokenCase{"NothingBetween",
                  "a(b)\"c\"d()",
                  {"a:a@1", "(@1", "a:b@1", ")@1", "t:c@1", "a:d@1", "(@1", ")@1", "END@1"}},
        TokenCase{"EveryWhitespace",
                  "\r\n(\tx\f\vy\r\n\n z)\n",
                  {"(@2", "a:x@2", "a:y@2", "a:z@4", ")@4", "END@5"}},
        TokenCase{"Escapes", R"("\"\\\n\t\x41\x4a2\101\1012\q")", {"t:\"\\\n\tAJ2AA2q@1", "END@1"}},
        TokenCase{"TextOverLines", "\"a\nb\"\nc", {"t:a\nb@1", "a:c@3", "END@3"}},
        TokenCase{"EmptyText", "\"\" x", {"t:@1", "a:x@1", "END@1"}},
        TokenCase{"Empty", "", {"END@1"}},
        TokenCase{"UnclosedText", "(a\n\"b\nc", {"(@1", "a:a@1", "FAULT@2", "FAULT@3"}},
        TokenCase{"BackslashAtTheEnd", "\"abc\\", {"FAULT@1", "FAULT@1"}}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(Sexpr, SkipsAListWithAllItHoldsAndStopsAtItsClose) {
    SexprReader reader(QByteArrayView("(a (b \")\" (c))\n d) e"));
    ASSERT_EQ(reader.next().kind, Kind::open);
    const SexprToken close = reader.skip_list();
    EXPECT_EQ(close.kind, Kind::close);
    EXPECT_EQ(close.line, 2);
    EXPECT_EQ(token_text(reader.next()), "a:e@2");
}

TEST(Sexpr, SkippingAListThatNeverClosesEndsAtTheEnd) {
    SexprReader reader(QByteArrayView("(a (b c)\n"));
    reader.next();
    EXPECT_EQ(reader.skip_list().kind, Kind::end);
    SexprReader unclosed_text(QByteArrayView("(a \"b)"));
    unclosed_text.next();
    EXPECT_EQ(unclosed_text.skip_list().kind, Kind::fault);
}

} // namespace
} // namespace varnock
