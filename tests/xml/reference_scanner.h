// A deliberately plain second reading of the tag scanner: one byte per step
// through the transition table, the classes computed by hand, the skip of a
// non-matching element as a true recursive call.  The differential test runs
// it against xml::ScanTag / xml::FindElement on random tag soups.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "xml/scanner.h"

namespace reference {

using xml::TagResult;

// Every byte from 0x80 up counts as a name byte, so a UTF-8 character passes without being
// decoded: both C3 and A9 are accepted. The parameter must stay unsigned, as a negative char would
// fail that test.
inline bool NameStart(unsigned char c) {
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
inline bool NameChar(unsigned char c) {
    return NameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
}
inline bool Space(unsigned char c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20;
}

// States from Outside to Cdata2 each take one byte. The Final ones take none: they only tell
// ScanTag which result to return.
enum S {
    Outside,
    AfterLt,
    StartName,
    Attributes,
    SlashInAttributes,
    SlashAfterName,
    AfterLtSlash,
    EndName,
    AfterQOrBang,
    CdataOpening,
    SkipToGt,
    Cdata,
    Cdata1,
    Cdata2,
    FinalStart,
    FinalEnd,
    FinalEmpty,
    FinalMalformed,
};

// Reads from pos through last, both inclusive, and leaves pos one past the last byte read, so the
// next call continues there. Each call begins in Outside, whatever came before. The capacity must
// be at least 1 for the terminating zero, and tagStart keeps its old value if no '<' is met.
inline TagResult ScanTag(const char* doc, uint32_t& pos, uint32_t last, char* name, size_t capacity,
                         uint32_t& tagStart, uint32_t& afterTag) {
    S s = Outside;
    size_t held = 0;
    int matched = 0;
    afterTag = 0;
    TagResult r = TagResult::EndOfRange;
    for (;;) {
        // Checked before the range, so a tag whose '>' is the very last byte is still returned as
        // a tag and not as EndOfRange.
        if (s == FinalStart || s == FinalEnd || s == FinalEmpty || s == FinalMalformed) {
            r = s == FinalStart   ? TagResult::StartTag
                : s == FinalEnd   ? TagResult::EndTag
                : s == FinalEmpty ? TagResult::EmptyElementTag
                                  : TagResult::Malformed;
            break;
        }
        if (pos > last) {
            r = TagResult::EndOfRange;
            break;
        }
        const uint32_t at = pos;
        const unsigned char c = static_cast<unsigned char>(doc[pos]);
        ++pos;
        // Bytes that no longer fit are dropped while the scan goes on, so a long name is cut and
        // the tag is still recognized.
        auto add = [&] {
            if (held < capacity)
                name[held++] = static_cast<char>(c);
        };
        auto mark = [&] { afterTag = pos; };
        switch (s) {
            case Outside:
                if (c == '<') {
                    tagStart = at;
                    s = AfterLt;
                }
                break;
            case AfterLt:
                if (NameStart(c)) {
                    add();
                    s = StartName;
                } else if (c == '?' || c == '!') {
                    s = AfterQOrBang;
                } else if (c == '/') {
                    s = AfterLtSlash;
                } else {
                    s = FinalMalformed;
                }
                break;
            // A byte that fits no branch is skipped without leaving the name: <a"b> yields "ab".
            case StartName:
                if (NameChar(c)) {
                    add();
                } else if (c == '>') {
                    mark();
                    s = FinalStart;
                } else if (c == '/') {
                    s = SlashAfterName;
                } else if (Space(c)) {
                    // Marked already at the blank, so "<a x" at offset 0 returns EndOfRange with
                    // afterTag 3. A later '>' overwrites the mark.
                    mark();
                    s = Attributes;
                }
                break;
            // Quotes are not tracked. In <b y="/>"> the slash and '>' inside the value end the tag
            // as an empty element, and the rest is read as text.
            case Attributes:
                if (c == '>') {
                    mark();
                    s = FinalStart;
                } else if (c == '/') {
                    s = SlashInAttributes;
                }
                break;
            case SlashInAttributes:
                if (c == '>') {
                    mark();
                    s = FinalEmpty;
                } else {
                    // A second slash also lands here, so <b x//> ends as a start tag.
                    s = Attributes;
                }
                break;
            case SlashAfterName:
                if (c == '>') {
                    mark();
                    s = FinalEmpty;
                } else {
                    s = FinalMalformed;
                }
                break;
            case AfterLtSlash:
                if (NameStart(c)) {
                    add();
                    s = EndName;
                } else {
                    s = FinalMalformed;
                }
                break;
            // No blank is allowed before the '>': "</a >" is malformed.
            case EndName:
                if (NameChar(c)) {
                    add();
                } else if (c == '>') {
                    mark();
                    s = FinalEnd;
                } else {
                    s = FinalMalformed;
                }
                break;
            case AfterQOrBang:
                if (c == '>') {
                    s = Outside;
                } else if (c == '[') {
                    // Any '[' before the '>' starts this comparison, not just one directly after
                    // "<!". A DOCTYPE's bracket comes here too and falls to SkipToGt at the first
                    // mismatch.
                    matched = 0;
                    s = CdataOpening;
                }
                break;
            case CdataOpening:
                if (c == static_cast<unsigned char>("CDATA["[matched])) {
                    ++matched;
                    if (matched == 6)
                        s = Cdata;
                } else {
                    // The mismatching byte is used up, even a '>': after "<![>" the skip runs on
                    // to the next '>'.
                    s = SkipToGt;
                }
                break;
            case SkipToGt:
                if (c == '>')
                    s = Outside;
                break;
            case Cdata:
                if (c == ']')
                    s = Cdata1;
                break;
            case Cdata1:
                s = c == ']' ? Cdata2 : Cdata;
                break;
            // Further brackets keep this state, so "]]]>" closes the section with its last two.
            case Cdata2:
                if (c == '>')
                    s = Outside;
                else if (c == ']')
                    s = Cdata2;
                else
                    s = Cdata;
                break;
            default:
                break;
        }
    }
    // A full buffer gives up its last byte to the zero: with capacity 2000 at most 1999 bytes of
    // the name remain.
    name[held < capacity ? held : capacity - 1] = '\0';
    return r;
}

// Searches the inclusive range start to end for the first sought element not nested in another. On
// success the range becomes its content, and after is the offset behind the whole element.
inline bool FindElement(const char* doc, uint32_t& start, uint32_t& end, const char* sought,
                        uint32_t& attrStart, uint32_t& attrEnd, uint32_t& after) {
    attrStart = attrEnd = after = 0;
    if (start > end)
        return false;
    long long depth = 0;
    uint32_t contentStart = 0;
    for (;;) {
        char name[2000];
        uint32_t tagStart = 0, afterTag = 0;
        const TagResult r = ScanTag(doc, start, end, name, sizeof name, tagStart, afterTag);
        const bool same = std::strcmp(name, sought) == 0;
        if (r == TagResult::StartTag) {
            if (same) {
                if (depth == 0) {
                    contentStart = afterTag;
                    // The 2 stands for '<' and the byte after the name. For <a x='1'> at offset 0
                    // the range is 3 to 7; for <a> it is 3 to 1, which is empty.
                    attrStart = tagStart + static_cast<uint32_t>(std::strlen(name)) + 2;
                    attrEnd = afterTag - 2;
                }
                ++depth;
            } else if (depth == 0) {
                uint32_t s = tagStart, e = end, a1, a2, af;
                // Scans the same tag again with its own name as the sought one, which finds its
                // matching end. Success jumps past the whole element, so nothing inside it can
                // match; failure moves to the last byte, where the next scan runs out of range.
                if (FindElement(doc, s, e, name, a1, a2, af))
                    start = af;
                else
                    start = end;
            }
        } else if (r == TagResult::EndTag) {
            if (same) {
                --depth;
                if (depth == 0) {
                    start = contentStart;
                    // The content stops before the end tag. For <a></a> at offset 0 start is 3 and
                    // end is 2, so empty content has end one below start.
                    end = tagStart - 1;
                    after = afterTag;
                    return true;
                }
            }
        } else if (r == TagResult::EmptyElementTag) {
            if (same && depth == 0) {
                start = afterTag;
                end = afterTag - 1;
                attrStart = tagStart + static_cast<uint32_t>(std::strlen(name)) + 2;
                // One more than for a start tag, because "/>" is two bytes.
                attrEnd = afterTag - 3;
                after = afterTag;
                return true;
            }
        } else {
            // A malformed tag ends the search just as the end of the range does. The old end must
            // be saved in after before it is overwritten with the position reached.
            after = end;
            end = start;
            return false;
        }
    }
}

}  // namespace reference
