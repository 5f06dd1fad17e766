// Building the host's values for the calculation engine and the loader.  A
// value keeps its text and number forms both valid, whatever its type.
#include "emulator/emulator.h"

namespace emu {

void setText(FMData& data, std::u16string text, std::string localeTag) {
    data.type = kFmxTypeText;
    data.number = fixFromText(text);
    data.text.units = std::move(text);
    data.locale.tag = std::move(localeTag);
}

void setNumber(FMData& data, const FMFixPt& value, std::string localeTag) {
    const std::string digits = fixToString(value);
    data.type = kFmxTypeNumber;
    data.number = value;
    data.text.units.assign(digits.begin(), digits.end());
    data.locale.tag = std::move(localeTag);
}

FMData makeText(std::u16string text, std::string localeTag) {
    FMData data;
    setText(data, std::move(text), std::move(localeTag));
    return data;
}

FMData makeNumber(const FMFixPt& value, std::string localeTag) {
    FMData data;
    setNumber(data, value, std::move(localeTag));
    return data;
}

}  // namespace emu
