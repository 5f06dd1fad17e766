#include "tests/support/reference_lines.h"

#include "text/lines.h"
#include "text/switches.h"
#include "text/text_building.h"

namespace reference {

namespace {

using text::IsReturn;

host::Text Make(const std::u16string& units) {
    host::Text t;
    t.AssignUnicode(units);
    return t;
}

// One unit per host call.
char16_t CharAt(host::TextView t, uint32_t pos) {
    return t.Units(pos, 1)[0];
}

void AppendChar(char16_t c, host::Text& out) {
    host::Text one;
    one.AssignUnicode(std::u16string_view(&c, 1));
    out.Append(one, 0, host::kNpos);
}

void AppendWholeText(host::TextView source, host::Text& target) {
    target.Append(source, 0, host::kNpos);
}

// The first occurrence of needle at or after start, by the host's find.
uint32_t FindFrom(host::TextView haystack, host::TextView needle, uint32_t start,
                  bool caseSensitive) {
    const uint32_t h = haystack.size();
    const uint32_t k = needle.size();
    if (h == 0 || k == 0 || k > h || start > h - k)
        return host::kNpos;
    return caseSensitive ? haystack.Find(needle, start) : haystack.FindIgnoringCase(needle, start);
}

bool FindWholeLine(host::TextView x, host::TextView line, bool caseSensitive) {
    uint32_t pos = 0;
    for (;;) {
        pos = FindFrom(x, line, pos, caseSensitive);
        if (pos == host::kNpos)
            return false;
        if (pos == 0 || IsReturn(CharAt(x, pos - 1)))
            return true;
        pos += line.size();
    }
}

// mode 0 keeps the lines of B found in A, any other the missing ones.
void SelectLines(host::TextView a, host::TextView b, int mode, bool caseSensitive,
                 host::Text& output) {
    host::Text scratch;
    uint32_t start = 0;
    for (uint32_t i = 0; i < b.size(); ++i) {
        if (!IsReturn(CharAt(b, i)))
            continue;
        const uint32_t length = i + 1 - start;
        if (length != 1) {
            scratch.SetText(b, start, length);
            const bool present = FindWholeLine(a, scratch, caseSensitive);
            if (((mode == 0 && present) || (mode != 0 && !present)) &&
                !FindWholeLine(output, scratch, caseSensitive))
                AppendWholeText(scratch, output);
            scratch.Clear();
        }
        start = i + 1;
    }
}

void Finish(host::Text& output, host::TextView switches) {
    if (!text::HasSwitch(switches, "-ReturnAtEnd"))
        text::DropLastChars(output, 1);
}

bool IsWordSeparator(char16_t u) {
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-')
        return false;
    if (u <= 0xA0)
        return true;
    if (u <= 0xFF)
        return false;
    return u == 0x2007 || u == 0x2027 || u == 0xFEFF;
}

}  // namespace

Outcome SetOperation(int16_t id, const std::u16string& switches, const std::u16string& text1,
                     const std::u16string& text2) {
    const int mode = id == 5 ? 0 : id == 16 ? 1 : 2;
    const host::Text s = Make(switches);
    host::Text t1 = Make(text1), t2 = Make(text2), out;
    text::SeedOutputText(t1, out);
    const uint32_t f = t1.size(), m = t2.size();
    if (f && m) {
        AppendChar(text::kReturn, t1);
        AppendChar(text::kReturn, t2);
        if (mode == 0) {
            SelectLines(t1, t2, 0, true, out);
        } else if (mode == 1) {
            SelectLines(t1, t2, 1, true, out);
            SelectLines(t2, t1, 1, true, out);
        } else {
            SelectLines(t2, t1, 2, true, out);
        }
    } else if (f && mode != 0) {
        AppendWholeText(t1, out);
        AppendChar(text::kReturn, out);
    } else if (m && mode == 1) {
        AppendWholeText(t2, out);
        AppendChar(text::kReturn, out);
    }
    Finish(out, s);
    return {true, out.Units()};
}

Outcome UniqueLines(const std::u16string* switches, const std::u16string& theText) {
    const host::Text s = Make(switches ? *switches : u"");
    host::Text t = Make(theText), out;
    text::SeedOutputText(t, out);
    if (theText.empty())
        return {false, u""};
    AppendChar(text::kReturn, t);
    SelectLines(t, t, 0, false, out);
    Finish(out, s);
    return {true, out.Units()};
}

Outcome UniqueWords(const std::u16string* switches, const std::u16string& theText) {
    const host::Text s = Make(switches ? *switches : u"");
    host::Text t = Make(theText), out, word;
    text::SeedOutputText(t, out);
    if (theText.empty())
        return {false, u""};
    AppendChar(text::kReturn, t);
    uint32_t start = 0;
    for (uint32_t i = 0; i < t.size(); ++i) {
        if (!IsWordSeparator(CharAt(t, i)))
            continue;
        if (i > start) {
            word.SetText(t, start, i - start);
            AppendChar(text::kReturn, word);
            if (!FindWholeLine(out, word, true))
                AppendWholeText(word, out);
            word.Clear();
        }
        start = i + 1;
    }
    Finish(out, s);
    return {true, out.Units()};
}

Outcome GetLine(const std::u16string& switches, int32_t whichLine, const std::u16string& theText) {
    host::Text work = Make(theText), out;
    if (whichLine > 0) {
        const bool returnAtEnd = text::HasSwitch(Make(switches), "-ReturnAtEnd");
        const uint32_t n = work.size();
        int32_t count = 1;
        uint32_t i = 0;
        if (whichLine >= 2) {
            while (i < n) {
                const char16_t c = CharAt(work, i++);
                if (IsReturn(c) && ++count == whichLine)
                    break;
            }
        }
        if (count == whichLine) {
            work.Erase(0, i);
            const uint32_t rest = n - i;
            uint32_t e = 0;
            while (e < rest && !IsReturn(CharAt(work, e)))
                ++e;
            work.Erase(e, host::kNpos);
            if (e < rest && returnAtEnd)
                text::AppendCString("\r", work, kFmxEncMacRoman);
            out.SetText(work, 0, host::kNpos);
        }
    }
    return {true, out.Units()};
}

}  // namespace reference
