// The host's value objects as the emulator keeps them.  The opaque handles of
// host/fm_api.h point at these.  The calculation engine and the loader build
// parameters and results from them directly (those are the host's own
// objects, not the plug-in's, so they are neither counted nor fault-injected).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/fm_api.h"

struct FMLocale {
    std::string tag;  // e.g. "en_US", "de_DE"
};

struct FMText {
    std::u16string units;  // UTF-16 code units, any values (lone surrogates, NUL)
};

// Exact decimal fixed point: value = raw / 10^kScale.  `precision` is the
// number of decimal places the value was asked to keep (carried, not used for
// arithmetic beyond what the plug-in needs).
struct FMFixPt {
    static constexpr int kScale = 18;
    __int128 raw = 0;
    int32_t precision = 16;
};

struct FMDateTime {
    int64_t secondsSinceEpoch = 0;  // since 0001-01-01 00:00:00
};

struct FMQuadChar {
    uint32_t macType = 0;
};

// A value: text or number, with a data type and a locale.  FM_Data_GetAsText
// / GetAsNumber and the DataVect accessors hand out references owned by the
// value.  A number keeps its decimal text as well; a text's number form is
// read from the text only when first asked for (emu::numberForm), since most
// texts are never used as numbers and reading one is a pass over all of it.
struct FMData {
    int32_t type = kFmxTypeText;  // kFmxTypeText / kFmxTypeNumber / kFmxTypeInvalid
    FMText text;
    mutable FMFixPt number;
    mutable bool numberPending = false;  // `number` is yet to be read from `text`
    FMLocale locale;
    bool set = false;  // the plug-in called SetAsText / SetAsNumber / Clear on it
};

struct FMDataVect {
    std::vector<std::unique_ptr<FMData>> items;
};

namespace emu {
class Host;
}

struct FMExprEnv {
    emu::Host* host = nullptr;
    uint64_t sessionId = 0;
};
