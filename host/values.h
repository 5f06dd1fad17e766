// Host numbers, date-times, four-character codes, data values and parameter
// vectors (the expression environment is host/exprenv.h).
#pragma once

#include <cstdint>

#include "host/text.h"

namespace host {

class FixPt {
public:
    explicit FixPt(int32_t value = 0, int32_t precision = 16);
    FMFixPt* Handle() const { return owned_.Get(); }
    void Assign(int32_t value);
    // Any 64-bit whole number: one assignment within 32 bits, else built from
    // groups of nine digits (the host's assignment takes 32 bits).
    void AssignInt64(int64_t value);
    void Assign(const FMFixPt* value);
    // result = this * factor; this and factor stay as they are.
    void Multiply(const FixPt& factor, FixPt& result) const;
    void Increment(int32_t n);
    int32_t AsLong() const;

private:
    Owned<FMFixPt, FM_FixPt_Delete> owned_;
};

class DateTime {
public:
    DateTime();
    void SetSecondsSinceEpoch(const FixPt& seconds);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

private:
    Owned<FMDateTime, FM_DateTime_Delete> owned_;
};

class QuadChar {
public:
    QuadChar();
    const FMQuadChar* Handle() const { return owned_.Get(); }
    void SetMacType(uint32_t type);

private:
    Owned<FMQuadChar, FM_QuadChar_Delete> owned_;
};

// A data value the plug-in does not own: a parameter, or the result.
class DataRef {
public:
    explicit DataRef(FMData* h) : h_(h) {}
    FMData* Handle() const { return h_; }
    const FMLocale* Locale() const;
    TextView AsText() const;
    const FMFixPt* AsNumber() const;
    // The value as a number cut to an integer by the host (two host calls, no
    // copy of the number).
    int32_t AsLong() const;
    void SetText(TextView text, const FMLocale* locale) const;
    void SetNumber(const FixPt& number) const;
    void Clear(int32_t type) const;

protected:
    FMData* h_;
};

// A data value the plug-in made for itself.
class Data : public DataRef {
public:
    Data();
    Data(Data&&) = delete;

private:
    Owned<FMData, FM_Data_Delete> owned_;
};

class ConstDataRef {
public:
    explicit ConstDataRef(const FMData* h) : h_(h) {}
    const FMLocale* Locale() const;

private:
    const FMData* h_;
};

class DataVect {
public:
    explicit DataVect(const FMDataVect* h) : h_(h) {}
    const FMDataVect* Handle() const { return h_; }
    uint32_t size() const;
    ConstDataRef At(uint32_t i) const;
    TextView AtAsText(uint32_t i) const;
    const FMFixPt* AtAsNumber(uint32_t i) const;

private:
    const FMDataVect* h_;
};

}  // namespace host
