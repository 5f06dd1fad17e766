#include "functions/xml/end_index.h"

#include <algorithm>

namespace xml {

EndIndex::EndIndex(std::string_view doc, std::vector<std::string_view> names)
    : scanner_(doc),
      last_(static_cast<uint32_t>(doc.size()) - 1),
      names_(std::move(names)),
      done_(doc.empty()) {
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
    open_.assign(names_.size(), kNone);
}

uint32_t EndIndex::NameId(std::string_view name) const {
    const auto it = std::lower_bound(names_.begin(), names_.end(), name);
    return it != names_.end() && *it == name ? static_cast<uint32_t>(it - names_.begin()) : kNone;
}

bool EndIndex::ReadTag() {
    if (done_)
        return false;
    const Tag tag = scanner_.Scan(next_, last_);
    next_ = tag.next;
    if (!tag.IsTag()) {
        done_ = true;  // the end, or a tag that no search gets past
        return false;
    }
    const uint32_t id = tag.result == TagResult::kEmptyElementTag ? kNone : NameId(tag.name);
    if (id == kNone)
        return true;
    if (tag.result == TagResult::kStartTag) {
        entries_.push_back(Entry{tag.start, open_[id], EndTag{}});
        open_[id] = static_cast<uint32_t>(entries_.size() - 1);
    } else if (open_[id] != kNone) {
        Entry& closed = entries_[open_[id]];
        closed.end = EndTag{tag.start, tag.after};
        open_[id] = closed.enclosing;
    }
    return true;
}

uint32_t EndIndex::FindEntry(uint32_t start) {
    while (next_ <= start && ReadTag()) {
    }
    const auto before = [](const Entry& e, uint32_t s) { return e.start < s; };
    if (cursor_ < entries_.size() && entries_[cursor_].start > start)  // asked out of order
        cursor_ = static_cast<size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), start, before) - entries_.begin());
    while (cursor_ < entries_.size() && entries_[cursor_].start < start)
        ++cursor_;
    return cursor_ < entries_.size() && entries_[cursor_].start == start
               ? static_cast<uint32_t>(cursor_)
               : kNone;
}

std::optional<EndTag> EndIndex::EndOf(TagScanner& scanner, const Tag& startTag, uint32_t last) {
    if (NameId(startTag.name) == kNone)
        return ScanToEnd(scanner, startTag, last);
    const uint32_t entry = FindEntry(startTag.start);
    if (entry == kNone)  // a tag the index has not met: read its element
        return ScanToEnd(scanner, startTag, last);
    while (entries_[entry].end.after == 0 && ReadTag()) {
    }
    if (entries_[entry].end.after == 0)
        return std::nullopt;
    return entries_[entry].end;
}

}  // namespace xml
