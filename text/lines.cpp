#include "text/lines.h"

#include <algorithm>
#include <cstring>

#include "text/casefold.h"
#include "text/switches.h"

namespace text {

// ---- Terminated copy ----

TerminatedCopy::TerminatedCopy(host::TextView source) : source_(source), units_(source.units()) {
    units_.push_back(kReturn);
}

std::u16string_view TerminatedCopy::folded() const {
    if (!folded_)
        folded_ = FoldCase(units_);
    return *folded_;
}

std::vector<LineSpan> SplitLines(std::u16string_view units) {
    std::vector<LineSpan> lines;
    ForEachLine(units, [&](LineSpan s) { lines.push_back(s); });
    return lines;
}

// ---- Line-list output ----

LineListOutput::LineListOutput(host::TextView seedSource) {
    SeedOutputText(seedSource, text_);
}

void LineListOutput::Append(const TerminatedCopy& copy, uint32_t start, uint32_t count) {
    const uint32_t sourceSize = static_cast<uint32_t>(copy.units().size() - 1);
    if (start + uint64_t{count} <= sourceSize) {
        AppendRange(copy.source(), start, count);
        return;
    }
    // The range ends with the added return, which the source does not hold.
    if (start < sourceSize)
        AppendRange(copy.source(), start, sourceSize - start);
    AppendReturn();
}

void LineListOutput::AppendRange(host::TextView source, uint32_t start, uint32_t count) {
    if (count == 0)
        return;
    if (pendingCount_ > 0 && source.handle() == pendingSource_ &&
        pendingStart_ + uint64_t{pendingCount_} == start &&
        uint64_t{pendingCount_} + count < host::kNpos) {
        pendingCount_ += count;
        return;
    }
    Flush();
    pendingSource_ = source.handle();
    pendingStart_ = start;
    pendingCount_ = count;
}

void LineListOutput::AppendReturn() {
    if (!returnText_) {
        returnText_.emplace();
        returnText_->assignUnicode(std::u16string_view(&kReturn, 1));
    }
    AppendRange(*returnText_, 0, 1);
}

void LineListOutput::Flush() {
    if (pendingCount_ == 0)
        return;
    text_.append(host::TextView(pendingSource_), pendingStart_, pendingCount_);
    written_ += pendingCount_;
    pendingCount_ = 0;
}

void LineListOutput::Finish(bool returnAtEnd) {
    if (finished_)
        return;
    finished_ = true;
    if (returnAtEnd) {
        Flush();
        return;
    }
    // The last unit appended is still pending unless nothing was appended.
    if (pendingCount_ > 0) {
        --pendingCount_;
        Flush();
    } else if (written_ > 0) {
        DropLastChars(text_, 1);
    }
}

void FinishLineList(host::Text& output, host::TextView switches) {
    FinishLineList(output, HasSwitch(switches, "-ReturnAtEnd"));
}

void FinishLineList(host::Text& output, bool returnAtEnd) {
    if (!returnAtEnd)
        DropLastChars(output, 1);
}

// ---- Looking lines up ----

bool FindWholeLine(std::u16string_view x, std::u16string_view line, bool caseSensitive) {
    if (x.empty() || line.empty() || line.size() > x.size())
        return false;
    std::u16string foldedX, foldedLine;
    if (!caseSensitive) {
        foldedX = FoldCase(x);
        foldedLine = FoldCase(line);
        x = foldedX;
        line = foldedLine;
    }
    size_t pos = 0;
    for (;;) {
        pos = x.find(line, pos);
        if (pos == std::u16string_view::npos)
            return false;
        if (pos == 0 || IsReturn(x[pos - 1]))
            return true;
        pos += line.size();
    }
}

namespace {

// A fast 64-bit hash of UTF-16 units, four units at a time.
inline uint64_t Mix(uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    v *= 0xc4ceb9fe1a85ec53ULL;
    v ^= v >> 33;
    return v;
}

uint64_t HashUnits(std::u16string_view s) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ULL;
    uint64_t h = s.size() * kMul;
    const char16_t* p = s.data();
    size_t n = s.size();
    while (n >= 4) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * kMul;
        h ^= h >> 29;
        p += 4;
        n -= 4;
    }
    if (n > 0) {
        uint64_t w = 0;
        std::memcpy(&w, p, n * sizeof(char16_t));
        h = (h ^ w) * kMul;
    }
    return Mix(h);
}

size_t TableSizeFor(size_t entries) {
    size_t size = 16;
    while (size < entries * 2)
        size *= 2;
    return size;
}

}  // namespace

LineSet::LineSet(size_t expected) : slots_(TableSizeFor(expected), Slot{0, kEmpty}) {
    entries_.reserve(expected);
}

size_t LineSet::Find(std::u16string_view line, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == kEmpty || (s.tag == tag && entries_[s.entry] == line))
            return i;
    }
}

bool LineSet::Contains(std::u16string_view line) const {
    return slots_[Find(line, HashUnits(line))].entry != kEmpty;
}

bool LineSet::Insert(std::u16string_view line) {
    const uint64_t hash = HashUnits(line);
    const size_t i = Find(line, hash);
    if (slots_[i].entry != kEmpty)
        return false;
    slots_[i] = Slot{static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(entries_.size())};
    entries_.push_back(line);
    if (entries_.size() * 2 > slots_.size())
        Grow();
    return true;
}

void LineSet::Grow() {
    slots_.assign(slots_.size() * 2, Slot{0, kEmpty});
    const size_t mask = slots_.size() - 1;
    for (uint32_t e = 0; e < entries_.size(); ++e) {
        const uint64_t hash = HashUnits(entries_[e]);
        size_t i = static_cast<size_t>(hash) & mask;
        while (slots_[i].entry != kEmpty)
            i = (i + 1) & mask;
        slots_[i] = Slot{static_cast<uint32_t>(hash >> 32), e};
    }
}

// ---- SelectLines ----

void LineSelection::Add(const TerminatedCopy& copy, LineSpan line) {
    if (held_.Insert(copy.keys(caseSensitive_).substr(line.start, line.length)))
        output_.AppendLine(copy, line);
}

void SelectLines(const TerminatedCopy& a, const TerminatedCopy& b, SelectMode mode,
                 LineSelection& selection) {
    const bool caseSensitive = selection.caseSensitive();
    const std::u16string_view bKeys = b.keys(caseSensitive);
    // Every line of B is a whole line of B itself.
    const bool allFound = &a == &b;
    LineSet linesOfA;
    if (!allFound) {
        const std::u16string_view aKeys = a.keys(caseSensitive);
        linesOfA = LineSet(static_cast<size_t>(std::count(aKeys.begin(), aKeys.end(), kReturn)));
        ForEachLine(aKeys, [&](LineSpan s) { linesOfA.Insert(aKeys.substr(s.start, s.length)); });
    }
    const bool keepFound = mode == SelectMode::kKeepFound;
    ForEachLine(bKeys, [&](LineSpan s) {
        const bool present = allFound || linesOfA.Contains(bKeys.substr(s.start, s.length));
        if (present == keepFound)
            selection.Add(b, s);
    });
}

}  // namespace text
