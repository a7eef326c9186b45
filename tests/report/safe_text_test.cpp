// The forms a text takes on its way out: spelled out for a terminal, counted in a terminal's
// columns, kept to one line on the page, and escaped for XML.
#include "varnock/report/safe_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace varnock {
namespace {

struct Case {
    std::string in;
    std::string out;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << testing::PrintToString(c.in);
}

class TerminalText : public testing::TestWithParam<Case> {};

TEST_P(TerminalText, ControlsAreSpelledOut) {
    EXPECT_EQ(terminal_text(GetParam().in), GetParam().out);
    EXPECT_EQ(terminal_text(QString::fromStdString(GetParam().in)).toStdString(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalText,
    testing::Values(Case{"Pre-Preg", "Pre-Preg"}, Case{"\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
                    Case{"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
                    Case{"row\nsplit\r\tx", "row\\x0asplit\\x0d\\x09x"},
                    Case{std::string("a\0b", 3), "a\\x00b"}, Case{"del\x7f", "del\\x7f"},
                    // C1 controls, the 8-bit CSI among them, and Unicode's line separators.
                    Case{"\xc2\x9b"
                         "31m\xc2\x85",
                         "\\u009b31m\\u0085"},
                    Case{"a\xe2\x80\xa8"
                         "b\xe2\x80\xa9",
                         "a\\u2028b\\u2029"},
                    // What no text can faithfully hold becomes U+FFFD.
                    Case{"\xef\xbf\xbe\xef\xbf\xbf", "\xef\xbf\xbd\xef\xbf\xbd"},
                    Case{"bad\xff", "bad\xef\xbf\xbd"},
                    // Wide, combining and emoji characters pass as they are.
                    Case{"\xe6\xbc\xa2\xe5\xad\x97 e\xcc\x81 \xf0\x9f\x98\x80",
                         "\xe6\xbc\xa2\xe5\xad\x97 e\xcc\x81 \xf0\x9f\x98\x80"}));

TEST(TerminalText, ALoneSurrogateBecomesAReplacement) {
    QString text = QStringLiteral("ab");
    text.insert(1, QChar(0xD800));
    EXPECT_EQ(terminal_text(text), QStringLiteral("a\uFFFDb"));
}

struct Width {
    std::string text;
    std::size_t columns;
};

void PrintTo(const Width& w, std::ostream* os) {
    *os << testing::PrintToString(w.text);
}

class DisplayWidth : public testing::TestWithParam<Width> {};

TEST_P(DisplayWidth, ColumnsAsATerminalDrawsThem) {
    EXPECT_EQ(display_width(GetParam().text), GetParam().columns) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayWidth,
                         testing::Values(Width{"", 0}, Width{"Copper (\xc2\xb5m)", 11},
                                         Width{"\xe6\xbc\xa2\xe5\xad\x97", 4}, // CJK ideographs
                                         Width{"\xea\xb0\x80", 2},             // a Hangul syllable
                                         Width{"\xef\xbc\xa1", 2},             // fullwidth A
                                         Width{"\xef\xbd\xb1", 1},             // halfwidth katakana
                                         Width{"\xf0\x9f\x98\x80\xf0\x9f\xa6\x80", 4}, // emoji
                                         Width{"\xf0\xa0\x80\x80", 2}, // CJK extension B
                                         Width{"\xf0\x9f\xac\x80", 1}, // a legacy computing block
                                         Width{"e\xcc\x81", 1},        // e + combining acute
                                         Width{"a\xe2\x80\x8b"
                                               "b",
                                               2},                             // zero-width space
                                         Width{"\xe2\x9c\x8c\xef\xb8\x8f", 1}, // variation selector
                                         Width{"\xe0\xa4\x95\xe0\xa5\x8d",
                                               1})); // Devanagari virama

struct Page {
    std::string in;
    QString out;
};

void PrintTo(const Page& p, std::ostream* os) {
    *os << testing::PrintToString(p.in);
}

class PageText : public testing::TestWithParam<Page> {};

TEST_P(PageText, OneLineAndNothingXmlCannotHold) {
    EXPECT_EQ(page_text(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PageText,
    testing::Values(Page{"R&D <x>", QStringLiteral("R&D <x>")},
                    Page{"two\nlines\r\nand\ttab", QStringLiteral("two lines  and tab")},
                    Page{"\x1b[31mred\x07", QStringLiteral("\uFFFD[31mred\uFFFD")},
                    Page{"\xc2\x85\x7f", QStringLiteral("\uFFFD\uFFFD")},
                    Page{"\xef\xbf\xbe", QStringLiteral("\uFFFD")},
                    Page{"\xe6\xbc\xa2 \xf0\x9f\x98\x80", QStringLiteral("\u6F22 \U0001F600")}));

TEST(XmlText, MarkupEscapedAndWhatXmlCannotHoldReplaced) {
    EXPECT_EQ(xml_text(QStringLiteral("<img src=x onerror='alert(1)'>&\"")),
              QStringLiteral("&lt;img src=x onerror=&apos;alert(1)&apos;&gt;&amp;&quot;"));
    QString raw = QStringLiteral("a\x1b"
                                 "b\x01\tc\nd\re\uFFFE\uFFFF");
    raw += QChar(0xDC00);
    EXPECT_EQ(xml_text(raw), QStringLiteral("a\uFFFDb\uFFFD\tc\nd\re\uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(xml_text(QStringLiteral("\U0001F600")), QStringLiteral("\U0001F600"));
}

} // namespace
} // namespace varnock
