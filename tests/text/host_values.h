// Small helpers for the conversion tests: parameter vectors of emulator
// values and the units of a host text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "host/values.h"

namespace convert_test {

struct Params {
    FMDataVect vect;
    explicit Params(std::vector<std::u16string> texts) {
        for (auto& t : texts)
            vect.items.push_back(std::make_unique<FMData>(emu::MakeText(std::move(t), "en_US")));
    }
    host::DataVect view() const { return host::DataVect(&vect); }
};

inline std::u16string Units(const host::TextView& t) {
    return t.Units();
}

}  // namespace convert_test
