#include "emulator/calc/call.h"

#include <memory>
#include <utility>

#include "emulator/emulator.h"

namespace emu::calc {

CallOutcome CallFunction(fmx_ExtPluginType callback, int16_t id, const FMExprEnv* env,
                         std::vector<FMData> params, const std::string& locale) {
    FMDataVect vect;
    vect.items.reserve(params.size());
    for (FMData& p : params) {
        vect.items.push_back(std::make_unique<FMData>(std::move(p)));
    }
    CallOutcome out;
    out.result = MakeText(std::u16string(), locale);
    out.result.set = false;
    out.error = callback(id, env, &vect, &out.result);
    out.set = out.result.set;
    return out;
}

}  // namespace emu::calc
