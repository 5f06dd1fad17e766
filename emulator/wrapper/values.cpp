// Building the host's values for the calculation engine and the loader.  A
// number keeps its text form too; a text's number form is read when first
// asked for.
#include <mutex>

#include "emulator/emulator.h"

namespace emu {

const FMFixPt& NumberForm(const FMData& data) {
    // Threads may ask for the number of one value at once; the first reads it.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (data.numberPending) {
        data.number = FixFromText(data.text.units);
        data.numberPending = false;
    }
    return data.number;
}

void SetText(FMData& data, std::u16string text, std::string localeTag) {
    data.type = emu::kTypeText;
    data.number = FMFixPt{};
    data.numberPending = true;
    data.text.units = std::move(text);
    data.locale.tag = std::move(localeTag);
}

void SetNumber(FMData& data, const FMFixPt& value, std::string localeTag) {
    const std::string digits = FixToString(value);
    data.type = emu::kTypeNumber;
    data.number = value;
    data.numberPending = false;
    data.text.units.assign(digits.begin(), digits.end());
    data.locale.tag = std::move(localeTag);
}

FMData MakeText(std::u16string text, std::string localeTag) {
    FMData data;
    SetText(data, std::move(text), std::move(localeTag));
    return data;
}

FMData MakeNumber(const FMFixPt& value, std::string localeTag) {
    FMData data;
    SetNumber(data, value, std::move(localeTag));
    return data;
}

}  // namespace emu
