// FM_Data_*: a value (text or number) with its locale.  Every setter marks
// the value as set, which tells the loader that the plug-in wrote its result.
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

FMData* FM_Data_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMData>(Op::FM_Data_Constructor1, e);
}

void FM_Data_Delete(FMData* d, fmx_err* e) {
    emu::detail::destroy(Op::FM_Data_Delete, e, d);
}

// Empties the value: no text, number 0, the given type (0 invalid, 1 text,
// 2 number; any other code gives invalid).  The locale stays.
void FM_Data_Clear(FMData* d, int32_t newNativeType, fmx_err* e) {
    call<void>(Op::FM_Data_Clear, e, [&] {
        FMData& data = need(d);
        data.text.units.clear();
        data.number = FMFixPt{};
        data.numberPending = false;
        data.type = (newNativeType == kFmxTypeText || newNativeType == kFmxTypeNumber)
                        ? newNativeType
                        : kFmxTypeInvalid;
        data.set = true;
    });
}

const FMText* FM_Data_GetAsText(const FMData* d, fmx_err* e) {
    return call<const FMText*>(Op::FM_Data_GetAsText, e, [&] { return &need(d).text; });
}

const FMFixPt* FM_Data_GetAsNumber(const FMData* d, fmx_err* e) {
    return call<const FMFixPt*>(Op::FM_Data_GetAsNumber, e,
                                [&] { return &emu::numberForm(need(d)); });
}

const FMLocale* FM_Data_GetLocale(const FMData* d, fmx_err* e) {
    return call<const FMLocale*>(Op::FM_Data_GetLocale, e, [&] { return &need(d).locale; });
}

// Native type 2 makes the value a number read from the text; any other type
// makes it a text.  A null locale keeps the value's own.
fmx_errcode FM_Data_SetAsText(FMData* d, const FMText* text, const FMLocale* locale,
                              int32_t nativeType, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_Data_SetAsText, e, [&]() -> fmx_errcode {
        FMData& data = need(d);
        const std::u16string& source = need(text).units;
        std::u16string units;
        emu::detail::reserveText(units, source.size());
        units.assign(source);
        std::string tag = locale != nullptr ? locale->tag : data.locale.tag;
        emu::setText(data, std::move(units), std::move(tag));
        if (nativeType == kFmxTypeNumber) {
            emu::numberForm(data);  // a number has its value at hand
            data.type = kFmxTypeNumber;
        }
        data.set = true;
        return 0;
    });
}

// Native type 1 makes the value a text (the number's decimal form); any other
// type makes it a number.
void FM_Data_SetAsNumber(FMData* d, const FMFixPt* number, int32_t nativeType, fmx_err* e) {
    call<void>(Op::FM_Data_SetAsNumber, e, [&] {
        FMData& data = need(d);
        const FMFixPt value = need(number);
        emu::setNumber(data, value, data.locale.tag);
        if (nativeType == kFmxTypeText) {
            data.type = kFmxTypeText;
        }
        data.set = true;
    });
}
