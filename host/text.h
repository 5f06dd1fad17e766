// Host texts: TextView reads a text the plug-in does not own (a parameter);
// Text owns a text the plug-in made.  All positions and sizes are UTF-16
// code units; kNpos as a size means "to the end", as a position "not found".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/owned.h"

namespace host {

inline constexpr uint32_t kNpos = FMX_NPOS;

class TextView {
public:
    TextView() = default;
    explicit TextView(const FMText* h) : h_(h) {}
    const FMText* Handle() const { return h_; }

    uint32_t size() const;
    bool empty() const { return size() == 0; }
    // The whole text in one host call.
    std::u16string Units() const;
    // Units [pos, pos + n) in one host call; the caller keeps the range inside.
    std::u16string Units(uint32_t pos, uint32_t n) const;
    // Units [pos, pos + n) into `out` (room for n units) in one host call: for
    // a buffer the caller sizes itself, with no zero fill and no copy.
    void CopyUnits(uint32_t pos, uint32_t n, char16_t* out) const;
    // Encoded bytes of the range, written into buf (always NUL-terminated).
    void Bytes(char* buf, uint32_t bufSize, uint32_t pos, uint32_t n, int32_t encoding) const;
    uint32_t Find(TextView needle, uint32_t from) const;
    uint32_t FindIgnoringCase(TextView needle, uint32_t from) const;
    bool LessThan(TextView other) const;
    bool GreaterThan(TextView other) const;

protected:
    const FMText* h_ = nullptr;
};

class Text : public TextView {
public:
    Text();  // a fresh, empty host text
    Text(Text&& o) noexcept : TextView(o.h_), owned_(std::move(o.owned_)) { o.h_ = nullptr; }
    Text& operator=(Text&& o) noexcept {
        owned_ = std::move(o.owned_);
        h_ = owned_.Get();
        o.h_ = nullptr;
        return *this;
    }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() = default;

    FMText* Handle() const { return owned_.Get(); }

    void Assign(const char* bytes, int32_t encoding);
    void Assign(std::string_view bytes, int32_t encoding);
    void AssignUnicode(std::u16string_view units);
    void AssignUnicodeZ(const char16_t* units);  // zero-terminated
    void SetText(TextView src, uint32_t pos = 0, uint32_t n = kNpos);
    void Append(TextView src, uint32_t pos = 0, uint32_t n = kNpos);
    void Insert(TextView src, uint32_t at);
    void Erase(uint32_t pos, uint32_t n = kNpos);
    void Clear() { Erase(0, kNpos); }

private:
    Owned<FMText, FM_Text_Delete> owned_;
};

}  // namespace host
