// The line functions against the literal reference on thousands of random
// texts built from returns, empty lines, duplicates, case variants (some only
// equal under Unicode folding), line feeds, non-BMP characters and lone
// surrogates: identical error codes, results and texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/functions/lines/reference_lines.h"
#include "tests/support/call.h"

namespace {

using testing_support::Call;
using testing_support::CallResult;
using testing_support::Number;
using testing_support::Text;

const std::u16string kPieces[] = {
    u"a",
    u"b",
    u"A",
    u"B",
    u"\r",
    u"\r",
    u"\r",
    u"\r\r",
    u"\n",
    u" ",
    u"ab",
    u"AB",
    u"\u00E9",
    u"\u00C9",
    u"\u00DF",
    u"\u1E9E",
    u"\u212A",
    u"k",
    u"K",
    u"\u03C3",
    u"\u03C2",
    u"\u03A3",
    u"-",
    u",",
    u"\u00A0",
    u"\u2003",
    u"\u00D7",
    u"\xD83D\xDE00",
    u"\xD801\xDC00",
    u"\xD801\xDC28",
    u"\xD800",
    u"\xDC00",
    u"\u2028",
};

std::u16string RandomText(std::mt19937& rng) {
    const int pieces = static_cast<int>(rng() % 24);
    std::u16string s;
    for (int i = 0; i < pieces; ++i)
        s += kPieces[rng() % std::size(kPieces)];
    return s;
}

// Texts that share lines: text2 often takes lines of text1.
std::u16string Related(const std::u16string& base, std::mt19937& rng) {
    std::u16string s;
    size_t start = 0;
    while (start <= base.size()) {
        size_t end = base.find(u'\r', start);
        if (end == std::u16string::npos)
            end = base.size();
        if (rng() % 2)
            s += base.substr(start, end - start) + u"\r";
        if (rng() % 3 == 0)
            s += RandomText(rng);
        start = end + 1;
    }
    return s;
}

const std::u16string kSwitches[] = {u"", u"-ReturnAtEnd", u"x-returnatendx", u"-Return",
                                    std::u16string(u"\0-returnatend", 13)};

void Expect(const CallResult& got, const reference::Outcome& want, const std::string& what) {
    ASSERT_EQ(got.error, 0) << what;
    ASSERT_EQ(got.set, want.set) << what;
    if (want.set) {
        ASSERT_EQ(got.text, want.text) << what;
    }
}

std::string Show(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        char buf[8];
        std::snprintf(buf, sizeof buf, c >= 0x20 && c < 0x7F ? "%c" : "<%X>", c);
        out += buf;
    }
    return out;
}

TEST(Differential, SetOperations) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string t1 = RandomText(rng);
        const std::u16string t2 = rng() % 2 ? Related(t1, rng) : RandomText(rng);
        const std::u16string& sw = kSwitches[rng() % std::size(kSwitches)];
        for (int16_t id : {5, 8, 16}) {
            const std::string what =
                "id " + std::to_string(id) + " [" + Show(t1) + "] [" + Show(t2) + "] " + Show(sw);
            Expect(Call(id, {Text(sw), Text(t1), Text(t2)}),
                   reference::SetOperation(id, sw, t1, t2), what);
        }
    }
}

TEST(Differential, UniqueLinesAndWords) {
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        std::u16string t = RandomText(rng);
        if (rng() % 2)
            t += Related(t, rng);
        const std::u16string& sw = kSwitches[rng() % std::size(kSwitches)];
        const bool withSwitches = rng() % 2;
        const std::string what = "[" + Show(t) + "] " + (withSwitches ? Show(sw) : "(none)");
        for (int16_t id : {13, 14}) {
            std::vector<FMData> params;
            if (withSwitches)
                params.push_back(Text(sw));
            params.push_back(Text(t));
            const auto want = id == 13 ? reference::UniqueLines(withSwitches ? &sw : nullptr, t)
                                       : reference::UniqueWords(withSwitches ? &sw : nullptr, t);
            Expect(Call(id, std::move(params)), want, "id " + std::to_string(id) + " " + what);
        }
    }
}

TEST(Differential, GetLine) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string t = RandomText(rng);
        const std::u16string& sw = kSwitches[rng() % std::size(kSwitches)];
        const int32_t which = static_cast<int32_t>(rng() % 9) - 1;
        Expect(Call(functions::FunctionId::kGetLine, {Text(sw), Number(which), Text(t)}),
               reference::GetLine(sw, which, t),
               std::to_string(which) + " [" + Show(t) + "] " + Show(sw));
    }
}

}  // namespace
