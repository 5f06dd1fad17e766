// Zelvo_XML's byte-level work on outside input: the input is a path, a NUL
// byte, then a document.  Comment removal, the path walk, the tag scanner
// and FindElement on a sub-range must never read outside their buffers or
// ranges (each buffer is exactly as long as its range, so the sanitizer sees
// any byte past it), must give ranges inside the document, and must agree
// with a plain byte-at-a-time reading of the scanner's table.
// Fuzz with the dictionary of XML tokens (see fuzz/CMakeLists.txt for the build):
//   build/fuzz/fuzz/xml_path_fuzz -dict=fuzz/xml_path.dict work_dir fuzz/corpus/xml_path
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tests/xml/reference_scanner.h"
#include "xml/document.h"
#include "xml/scanner.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A range found in a document of `size` bytes: inside it, or empty and
// starting no further than just past it.
void CheckRange(uint32_t first, uint32_t last, size_t size) {
    if (first <= last)
        Check(last < size);
    else
        Check(first <= size);
}

// Every tag of doc[0..last], scanned one after another, both ways.
void ScanAll(const char* doc, uint32_t last) {
    uint32_t pos = 0, refPos = 0;
    while (pos <= last) {
        char name[xml::kTagNameCapacity], refName[xml::kTagNameCapacity];
        uint32_t tagStart = 0, after = 0, refTagStart = 0, refAfter = 0;
        const uint32_t before = pos;
        const xml::TagResult r = xml::ScanTag(doc, pos, last, name, sizeof name, tagStart, after);
        const xml::TagResult ref =
            reference::ScanTag(doc, refPos, last, refName, sizeof refName, refTagStart, refAfter);
        Check(r == ref && pos == refPos && after == refAfter && std::strcmp(name, refName) == 0);
        Check(pos > before && pos <= last + 1);
        if (r == xml::TagResult::StartTag || r == xml::TagResult::EndTag ||
            r == xml::TagResult::EmptyElementTag) {
            Check(tagStart == refTagStart && tagStart >= before && after == pos);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const char* nul = static_cast<const char*>(std::memchr(bytes, 0, size));
    const std::string_view path(bytes, nul ? static_cast<size_t>(nul - bytes) : size);
    std::string_view rest = nul ? std::string_view(nul + 1, size - path.size() - 1) : "";
    // The host's document ends at its first NUL.
    rest = rest.substr(0, rest.find('\0'));

    std::vector<char> doc(rest.begin(), rest.end());
    const size_t length = xml::RemoveComments(doc.data(), doc.size());
    Check(length <= doc.size());
    doc.resize(length);
    doc.shrink_to_fit();
    if (doc.empty())
        return 0;
    const uint32_t last = static_cast<uint32_t>(doc.size() - 1);

    // The path walk, with the buffers Zelvo_XML makes.
    const size_t pathSize = std::max<size_t>(path.size() * 4 + 2, 2000);
    std::vector<char> pathBytes(pathSize, '\0');
    std::copy(path.begin(), path.end(), pathBytes.begin());
    std::vector<char> stepName(pathSize);
    const xml::PathMatch m = xml::WalkPath(doc.data(), static_cast<uint32_t>(doc.size()),
                                           pathBytes.data(), stepName.data(), stepName.size());
    if (m.found) {
        CheckRange(m.contentFirst, m.contentLast, doc.size());
        CheckRange(m.attrFirst, m.attrLast, doc.size());
    }

    ScanAll(doc.data(), last);

    // FindElement on a sub-range start..end, in a buffer that ends at end,
    // for a name taken from the path; compared with the plain reading.
    const uint32_t start = path.empty() ? 0 : static_cast<uint8_t>(path[0]) % (last + 1);
    const uint32_t end = path.size() < 2 ? last : static_cast<uint8_t>(path[1]) % (last + 1);
    const std::vector<char> cut(doc.begin(), doc.begin() + end + 1);
    const std::string sought(path.substr(std::min<size_t>(path.size(), 2), 8));
    uint32_t s = start, e = end, as = 0, ae = 0, af = 0;
    uint32_t rs = start, re = end, ras = 0, rae = 0, raf = 0;
    const bool found = xml::FindElement(cut.data(), s, e, sought, as, ae, af);
    const bool refFound = reference::FindElement(cut.data(), rs, re, sought.c_str(), ras, rae, raf);
    Check(found == refFound && s == rs && e == re && as == ras && ae == rae && af == raf);
    if (found) {
        CheckRange(s, e, cut.size());
        CheckRange(as, ae, cut.size());
        Check(af <= cut.size());
    }
    return 0;
}
