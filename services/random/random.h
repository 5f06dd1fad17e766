// Bytes from the operating system's random source, for keys an outsider must
// not be able to guess (the line hash's key).
#pragma once

#include <cstddef>

namespace platform {

// Fills `size` bytes; false when the system could not give them all.
bool SystemRandom(void* out, size_t size);

}  // namespace platform
