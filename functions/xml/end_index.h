// The ends of the elements a path walk can step into, found in one pass.
//
// A walk that looked for each element's end by reading its content, and
// then read that content again for the next step, would read the innermost
// part of a deep document once per step.  This index instead reads the
// document's tags once, in order, as far as it has been asked to, and pairs
// every start tag of a name the path holds with its end tag, one stack of
// open start tags per name.  Elements of other names are skipped by reading
// them (each is skipped once in a walk, so that costs one pass too).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "functions/xml/element.h"
#include "functions/xml/scanner.h"

namespace xml {

class EndIndex final : public ElementEnds {
public:
    // `names`: the names whose ends are paired (in any order, repeats
    // allowed).  The views must outlive the index.
    EndIndex(std::string_view doc, std::vector<std::string_view> names);

    // Asked for start tags in document order, as a walk meets them.
    std::optional<EndTag> EndOf(TagScanner& scanner, const Tag& startTag, uint32_t last) override;

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // A start tag of one of the names; `end.after` is 0 while it is open.
    struct Entry {
        uint32_t start;
        uint32_t enclosing;  // the entry below it on its name's stack
        EndTag end;
    };

    uint32_t NameId(std::string_view name) const;
    // Reads the next tag of the document; false once there is none.
    bool ReadTag();
    uint32_t FindEntry(uint32_t start);

    TagScanner scanner_;
    uint32_t last_;
    std::vector<std::string_view> names_;  // sorted, each once
    std::vector<uint32_t> open_;           // per name: its innermost open entry
    std::vector<Entry> entries_;           // in document order
    uint32_t next_ = 0;                    // where the next tag is read
    bool done_ = false;
    size_t cursor_ = 0;
};

}  // namespace xml
