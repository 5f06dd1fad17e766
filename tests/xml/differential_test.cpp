// The scanner against a plain second reading of its transition table, on
// random tag soups: every answer and every out value must agree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/xml/reference_scanner.h"
#include "xml/scanner.h"

namespace {

// Pieces are joined without separators, so fragments can build constructs across their borders:
// "<!", "[" and "CDATA[" in a row open a CDATA section. Others aim at single transitions, such as
// "]]]>" for a surplus bracket before the close and "<a//>" for a second slash after a name.
const std::vector<std::string> kTokens = {
    "<a>",
    "</a>",
    "<b>",
    "</b>",
    "<a/>",
    "<b />",
    "<a x='1'>",
    "<b y=\"/>\">",
    "</a >",
    "<ns:a>",
    "</ns:a>",
    "<a-b.c>",
    "</a-b.c>",
    "<?pi x?>",
    "<?xml version=\"1.0\"?>",
    "<!DOCTYPE r [",
    "]>",
    "<![CDATA[",
    "]]>",
    "]",
    "]]]>",
    "<!",
    "<?",
    "<",
    ">",
    "/",
    "/>",
    "//",
    " ",
    "\t",
    "\r\n",
    "text",
    "&amp;",
    "\"",
    "'",
    "=",
    "[",
    "CDATA[",
    "<![CDAT",
    "\xC3\xA9",
    "<\xC3\xA9>",
    "</\xC3\xA9>",
    "\xE4\xB8\xAD",
    "<1>",
    "<a\"b>",
    "</ a>",
    "<a//>",
    "<b x=1/>",
    "<a\x01>",
};

// "ab" is the name scanned from the token <a"b>, because the quote is passed over inside a start
// tag's name. The two long names straddle the 2000-byte name buffer: a tag of 2100 letters is cut
// to 1999, so it equals the first of them and never the second.
const std::vector<std::string> kSought = {"a",
                                          "b",
                                          "ns:a",
                                          "a-b.c",
                                          "\xC3\xA9",
                                          "ab",
                                          "c",
                                          std::string(1999, 'n'),
                                          std::string(2100, 'n')};

std::string Soup(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 60);
    // Both bounds are inclusive. An index below kTokens.size() picks a token, the index equal to
    // it makes a tag with an overlong name, and the eight above it each add one random byte.
    std::uniform_int_distribution<size_t> pick(0, kTokens.size() + 8);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        const size_t k = pick(rng);
        if (k < kTokens.size())
            s += kTokens[k];
        else if (k == kTokens.size())
            s += (rng() & 1 ? "<" : "</") + std::string(2100, 'n') + ">";
        else
            s += static_cast<char>(byte(rng));
    }
    // The result is empty when the drawn length is 0. Callers skip that case, since size - 1 would
    // wrap around.
    return s;
}

TEST(ScannerDifferential, ScanTagAgreesOnRandomSoups) {
    // The fixed seed repeats the same sequence of numbers, so a round named in a failure can be
    // run again.
    std::mt19937 rng(20240501);
    for (int round = 0; round < 4000; ++round) {
        const std::string doc = Soup(rng);
        if (doc.empty())
            continue;
        const uint32_t size = static_cast<uint32_t>(doc.size());
        // last is inclusive. A starting position beyond it leaves the inner loop without a single
        // scan.
        const uint32_t last = std::uniform_int_distribution<uint32_t>(0, size - 1)(rng);
        uint32_t pos = std::uniform_int_distribution<uint32_t>(0, size - 1)(rng);
        // Each scanner moves its own position, so a disagreement in how many bytes were read shows
        // up at once and not in a later tag.
        uint32_t refPos = pos;
        // Every scan should use up at least one byte. The guard bounds the loop should a scanner
        // stop advancing.
        for (int guard = 0; guard < 10000 && pos <= last; ++guard) {
            char name[2000], refName[2000];
            uint32_t tagStart = 0, after = 0, refTagStart = 0, refAfter = 0;
            const xml::TagResult r =
                xml::ScanTag(doc.data(), pos, last, name, sizeof name, tagStart, after);
            const xml::TagResult ref = reference::ScanTag(doc.data(), refPos, last, refName,
                                                          sizeof refName, refTagStart, refAfter);
            ASSERT_EQ(r, ref) << "round " << round;
            ASSERT_EQ(pos, refPos) << "round " << round;
            ASSERT_STREQ(name, refName) << "round " << round;
            ASSERT_EQ(after, refAfter) << "round " << round;
            // The reference writes tagStart at every '<' it meets outside a tag, even if the tag
            // then proves malformed or cut off. The offset is therefore compared only for
            // completed tags.
            if (r == xml::TagResult::StartTag || r == xml::TagResult::EndTag ||
                r == xml::TagResult::EmptyElementTag) {
                ASSERT_EQ(tagStart, refTagStart) << "round " << round;
            }
        }
    }
}

TEST(ScannerDifferential, FindElementAgreesOnRandomSoups) {
    std::mt19937 rng(77);
    for (int round = 0; round < 6000; ++round) {
        const std::string doc = Soup(rng);
        if (doc.empty())
            continue;
        const uint32_t size = static_cast<uint32_t>(doc.size());
        std::uniform_int_distribution<uint32_t> position(0, size - 1);
        // A quarter of the rounds start at the first byte, and a quarter end at the last. The
        // other positions are free, so ranges may begin inside a tag or have start beyond end,
        // which must fail at once.
        uint32_t start = rng() % 4 == 0 ? 0 : position(rng);
        uint32_t end = rng() % 4 == 0 ? size - 1 : position(rng);
        const std::string& sought = kSought[rng() % kSought.size()];

        // Both bounds are changed by the search even when it fails, so each side gets its own
        // copies and they are compared whatever the answer.
        uint32_t refStart = start, refEnd = end;
        uint32_t as = 0, ae = 0, af = 0, ras = 0, rae = 0, raf = 0;
        const bool found = xml::FindElement(doc.data(), start, end, sought, as, ae, af);
        const bool refFound =
            reference::FindElement(doc.data(), refStart, refEnd, sought.c_str(), ras, rae, raf);
        ASSERT_EQ(found, refFound) << "round " << round;
        ASSERT_EQ(start, refStart) << "round " << round;
        ASSERT_EQ(end, refEnd) << "round " << round;
        ASSERT_EQ(as, ras) << "round " << round;
        ASSERT_EQ(ae, rae) << "round " << round;
        ASSERT_EQ(af, raf) << "round " << round;
    }
}

}  // namespace
