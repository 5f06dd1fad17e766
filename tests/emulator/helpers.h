// Small helpers for the emulator's tests: an error record, owned host texts
// and values made through the exported operations.
#pragma once

#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "emulator/host_api.h"
#include "tests/emulator/loaded_module.h"

namespace emutest {

struct Err : fmx_err {
    Err() : fmx_err{1, 0} {}
};

struct TextDeleter {
    void operator()(FMText* t) const {
        Err e;
        FM_Text_Delete(t, &e);
    }
};
using Text = std::unique_ptr<FMText, TextDeleter>;

inline Text NewText(std::u16string units = {}) {
    Err e;
    Text t(FM_Text_Constructor1(&e));
    t->units = std::move(units);
    return t;
}

struct FixDeleter {
    void operator()(FMFixPt* f) const {
        Err e;
        FM_FixPt_Delete(f, &e);
    }
};
using Fix = std::unique_ptr<FMFixPt, FixDeleter>;

inline Fix NewFix(int32_t value) {
    Err e;
    return Fix(FM_FixPt_Constructor1(value, 16, &e));
}

inline FMFixPt FixFrom(const char16_t* decimal) {
    return emu::FixFromText(decimal);
}

// One of the optional exports, looked up as the plug-in does: by name in the
// library already loaded.  Null when the library lacks it.
template <class Fn>
Fn OptionalExport(const char* name) {
    return reinterpret_cast<Fn>(LoadedHostExport(name));
}

// Fresh process-wide state for each test.
inline void ResetHost() {
    emu::ClearFaults();
    emu::ResetRegistry();
    emu::ResetCallCounts();
    emu::SetEvaluator(nullptr);
}

}  // namespace emutest
