// The tag scanner under Zelvo_XML: it walks a UTF-8 document in place, one
// tag at a time, by byte positions.  It is no general XML parser: it builds
// no tree, decodes no entities and checks the shape of one tag at a time.
//
// Ranges are given by their first and last byte position, both inclusive; a
// range whose last position is below its first is empty.  Positions are
// 32-bit; a range's last position must be below 0xFFFFFFFF (documents are
// smaller than 4 GB).  Nothing here reads outside the range it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xml {

enum class TagResult : uint8_t { StartTag, EndTag, EmptyElementTag, EndOfRange, Malformed };

// Size of the tag-name buffer at every call site: names are compared on at
// most their first kTagNameCapacity - 1 bytes.
inline constexpr size_t kTagNameCapacity = 2000;

// Reads from `pos` to the end of the next complete tag, to the end of the
// range (`last` inclusive), or to the first byte that breaks a tag.  Text,
// processing instructions, declarations and CDATA sections are skipped.  On
// a tag result `name` holds the tag's name (NUL-terminated, at most
// capacity - 1 bytes kept), `tagStart` the position of its "<" and
// `afterTag` the position just past its ">".  `pos` ends just after the last
// byte read.  `capacity` must be at least 1.
TagResult ScanTag(const char* doc, uint32_t& pos, uint32_t last, char* name, size_t capacity,
                  uint32_t& tagStart, uint32_t& afterTag);

// Searches start..end for the next element named `sought` among the range's
// top-level elements; elements of other names are skipped whole, nested
// elements of the sought name are counted so the outermost one matches.
// Found: start..end is the element's content, attrStart..attrEnd the raw
// attribute text of its start tag, `after` the position after the element.
// Not found: `after` is the old end and `end` the position the scan reached.
bool FindElement(const char* doc, uint32_t& start, uint32_t& end, std::string_view sought,
                 uint32_t& attrStart, uint32_t& attrEnd, uint32_t& after);

}  // namespace xml
