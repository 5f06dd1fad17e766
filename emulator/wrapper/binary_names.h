// The container helpers the host's value code shares with FM_BinaryData_*
// (binarydata.cpp): the FNAM (file name) and SIZE streams.
#pragma once

#include <cstdint>
#include <string>

#include "emulator/objects.h"

namespace emu::detail {

constexpr uint32_t FourCC(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3]));
}

inline constexpr uint32_t kFnam = FourCC("FNAM");
inline constexpr uint32_t kSize = FourCC("SIZE");

// The file name a container shows (its FNAM stream), or empty.
std::u16string ContainerName(const FMBinaryData& binary);

}  // namespace emu::detail
