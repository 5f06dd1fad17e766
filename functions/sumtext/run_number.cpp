#include "functions/sumtext/run_number.h"

namespace sumtext {

uint32_t ReadRunNumber(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == ' ' || (*p >= 0x09 && *p <= 0x0D))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint64_t value = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > UINT32_MAX) {
            overflow = true;
            value = UINT32_MAX;
        }
    }
    if (overflow)
        return UINT32_MAX;
    const auto v = static_cast<uint32_t>(value);
    return negative ? 0u - v : v;
}

}  // namespace sumtext
