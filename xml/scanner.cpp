#include "xml/scanner.h"

#include <cstring>

#include "xml/char_classes.h"

namespace xml {

namespace {

enum class State : uint8_t {
    Outside,
    AfterLt,
    StartName,
    Attributes,
    SlashInAttributes,
    SlashAfterName,
    AfterLtSlash,
    EndName,
    Construct,  // after "<?" or "<!"
    CdataOpening,
    SkipToGt,
    Cdata,
    CdataBracket,
    CdataBrackets,
};

constexpr char kCdataOpening[] = "CDATA[";

// The scanner proper.  Works on 64-bit positions internally so that the end
// of the range (last + 1) is always representable; `nameLength` is the
// length of the name as stored (at most capacity - 1).
TagResult Scan(const unsigned char* d, uint32_t& pos, uint32_t last, char* name, size_t capacity,
               size_t& nameLength, uint32_t& tagStart, uint32_t& afterTag) {
    uint64_t p = pos;
    const uint64_t stop = uint64_t{last} + 1;
    size_t held = 0;
    unsigned cdataMatched = 0;
    State state = State::Outside;
    afterTag = 0;

    const auto addToName = [&](unsigned char c) {
        if (held < capacity)
            name[held++] = static_cast<char>(c);
    };
    const auto finish = [&](TagResult r) {
        nameLength = held < capacity ? held : capacity - 1;
        name[nameLength] = '\0';
        pos = static_cast<uint32_t>(p);
        return r;
    };
    const auto markAfter = [&] { afterTag = static_cast<uint32_t>(p); };

    while (p < stop) {
        switch (state) {
            case State::Outside: {
                // Text is skipped up to the next "<".
                const void* lt = std::memchr(d + p, '<', stop - p);
                if (!lt) {
                    p = stop;
                    continue;
                }
                p = static_cast<const unsigned char*>(lt) - d;
                tagStart = static_cast<uint32_t>(p);
                ++p;
                state = State::AfterLt;
                continue;
            }
            case State::Cdata: {
                const void* rb = std::memchr(d + p, ']', stop - p);
                if (!rb) {
                    p = stop;
                    continue;
                }
                p = static_cast<const unsigned char*>(rb) - d + 1;
                state = State::CdataBracket;
                continue;
            }
            default:
                break;
        }

        const unsigned char c = d[p++];
        switch (state) {
            case State::AfterLt:
                if (IsNameStart(c)) {
                    addToName(c);
                    state = State::StartName;
                } else if (c == '?' || c == '!') {
                    state = State::Construct;
                } else if (c == '/') {
                    state = State::AfterLtSlash;
                } else {
                    return finish(TagResult::Malformed);
                }
                break;
            case State::StartName:
                if (IsNameChar(c)) {
                    addToName(c);
                    // The rest of the name in one tight loop.
                    while (p < stop && IsNameChar(d[p]))
                        addToName(d[p++]);
                } else if (c == '>') {
                    markAfter();
                    return finish(TagResult::StartTag);
                } else if (c == '/') {
                    state = State::SlashAfterName;
                } else if (IsXmlSpace(c)) {
                    markAfter();
                    state = State::Attributes;
                }  // any other byte is ignored
                break;
            case State::Attributes: {
                // Quotes are not special: the first ">" ends the tag.  Each
                // "/" uses up the byte after it, so the tag is an empty-element
                // tag exactly when an odd run of "/" stands before that ">".
                const unsigned char* from = d + p - 1;
                const auto* gt =
                    static_cast<const unsigned char*>(std::memchr(from, '>', stop - (p - 1)));
                const unsigned char* scanEnd = gt ? gt : d + stop;
                const unsigned char* run = scanEnd;
                while (run > from && run[-1] == '/')
                    --run;
                const bool slashPending = ((scanEnd - run) & 1) != 0;
                p = static_cast<uint64_t>(scanEnd - d) + (gt ? 1 : 0);
                if (gt) {
                    markAfter();
                    return finish(slashPending ? TagResult::EmptyElementTag : TagResult::StartTag);
                }
                if (slashPending)
                    state = State::SlashInAttributes;
                break;
            }
            case State::SlashInAttributes:
                if (c == '>') {
                    markAfter();
                    return finish(TagResult::EmptyElementTag);
                }
                state = State::Attributes;  // that byte is used up
                break;
            case State::SlashAfterName:
                if (c == '>') {
                    markAfter();
                    return finish(TagResult::EmptyElementTag);
                }
                return finish(TagResult::Malformed);
            case State::AfterLtSlash:
                if (!IsNameStart(c))
                    return finish(TagResult::Malformed);
                addToName(c);
                state = State::EndName;
                break;
            case State::EndName:
                if (IsNameChar(c)) {
                    addToName(c);
                    while (p < stop && IsNameChar(d[p]))
                        addToName(d[p++]);
                } else if (c == '>') {
                    markAfter();
                    return finish(TagResult::EndTag);
                } else {
                    return finish(TagResult::Malformed);
                }
                break;
            case State::Construct:
                if (c == '>') {
                    state = State::Outside;
                } else if (c == '[') {
                    cdataMatched = 0;
                    state = State::CdataOpening;
                }
                break;
            case State::CdataOpening:
                if (c == static_cast<unsigned char>(kCdataOpening[cdataMatched])) {
                    if (++cdataMatched == sizeof kCdataOpening - 1)
                        state = State::Cdata;
                } else {
                    state = State::SkipToGt;
                }
                break;
            case State::SkipToGt:
                if (c == '>')
                    state = State::Outside;
                break;
            case State::CdataBracket:
                state = c == ']' ? State::CdataBrackets : State::Cdata;
                break;
            case State::CdataBrackets:
                if (c == '>')
                    state = State::Outside;
                else if (c != ']')
                    state = State::Cdata;
                break;
            case State::Outside:
            case State::Cdata:
                break;  // handled above
        }
    }
    return finish(TagResult::EndOfRange);
}

// FindElement with the skip of a non-matching element done by a nested
// search for that element's own name.  The nested search meets the
// element's start tag first, so its depth is above 0 from then on and it
// never skips (and so never nests) again: the nesting is one level at most.
bool Find(const unsigned char* d, uint32_t& start, uint32_t& end, std::string_view sought,
          uint32_t& attrStart, uint32_t& attrEnd, uint32_t& after, bool nested) {
    attrStart = 0;
    attrEnd = 0;
    after = 0;
    if (start > end)
        return false;

    // Wide enough that no document below 4 GB can wrap it in either
    // direction (every tag takes at least three bytes).
    int64_t depth = 0;
    uint32_t contentStart = 0;
    char name[kTagNameCapacity];
    for (;;) {
        size_t length = 0;
        uint32_t tagStart = 0;
        uint32_t afterTag = 0;
        const TagResult r = Scan(d, start, end, name, sizeof name, length, tagStart, afterTag);
        const bool isSought = length == sought.size() &&
                              (length == 0 || (name[0] == sought[0] &&
                                               std::memcmp(name, sought.data(), length) == 0));
        switch (r) {
            case TagResult::StartTag:
                if (isSought) {
                    if (depth == 0) {
                        contentStart = afterTag;
                        attrStart = tagStart + static_cast<uint32_t>(length) + 2;
                        attrEnd = afterTag - 2;
                    }
                    ++depth;
                } else if (depth == 0 && !nested) {
                    uint32_t skipStart = tagStart;
                    uint32_t skipEnd = end;
                    uint32_t ignoredStart = 0, ignoredEnd = 0, skipAfter = 0;
                    start = Find(d, skipStart, skipEnd, std::string_view(name, length),
                                 ignoredStart, ignoredEnd, skipAfter, true)
                                ? skipAfter
                                : end;
                }
                break;
            case TagResult::EndTag:
                if (isSought && --depth == 0) {
                    start = contentStart;
                    end = tagStart - 1;
                    after = afterTag;
                    return true;
                }
                break;
            case TagResult::EmptyElementTag:
                if (isSought && depth == 0) {
                    start = afterTag;
                    end = afterTag - 1;
                    attrStart = tagStart + static_cast<uint32_t>(length) + 2;
                    attrEnd = afterTag - 3;
                    after = afterTag;
                    return true;
                }
                break;
            case TagResult::EndOfRange:
            case TagResult::Malformed:
                after = end;
                end = start;
                return false;
        }
    }
}

const unsigned char* Bytes(const char* doc) {
    return reinterpret_cast<const unsigned char*>(doc);
}

}  // namespace

TagResult ScanTag(const char* doc, uint32_t& pos, uint32_t last, char* name, size_t capacity,
                  uint32_t& tagStart, uint32_t& afterTag) {
    size_t length = 0;
    return Scan(Bytes(doc), pos, last, name, capacity, length, tagStart, afterTag);
}

bool FindElement(const char* doc, uint32_t& start, uint32_t& end, std::string_view sought,
                 uint32_t& attrStart, uint32_t& attrEnd, uint32_t& after) {
    return Find(Bytes(doc), start, end, sought, attrStart, attrEnd, after, false);
}

}  // namespace xml
