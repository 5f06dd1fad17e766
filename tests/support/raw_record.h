// The call record of FMExternCallProc as bytes, at the offsets the host uses
// on each platform, written down here independently of host/fm_api.h so a
// test can build or read a record without the struct the plug-in and the
// emulator share.  Both layouts are packed; outside Windows the unused ID is
// 32-bit instead of 16-bit, which moves every later field two bytes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_support {

struct RecordLayout {
    size_t extnVersion, unusedId, unusedIdSize, entryPoint, unusedFlag, whichCall, unsafeCalls,
        parm1, parm2, parm3, instanceId, result, unused, startScript, currentEnv, size;
};

inline constexpr RecordLayout kWin64RecordLayout{0,  2,  2,  4,  12, 13, 14, 15,
                                                 16, 24, 32, 40, 48, 56, 64, 72};
inline constexpr RecordLayout kLp64RecordLayout{0,  2,  4,  6,  14, 15, 16, 17,
                                                18, 26, 34, 42, 50, 58, 66, 74};

// The layout of the platform the test is built for (the build defines
// WINDOWS_RECORD_LAYOUT as 1 or 0).
inline const RecordLayout& PlatformRecordLayout() {
    return WINDOWS_RECORD_LAYOUT ? kWin64RecordLayout : kLp64RecordLayout;
}

class RawRecord {
public:
    explicit RawRecord(const RecordLayout& layout = PlatformRecordLayout())
        : layout_(layout), bytes_(layout.size, 0) {}

    const RecordLayout& layout() const { return layout_; }
    unsigned char* data() { return bytes_.data(); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

    template <class T>
    void put(size_t offset, T value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }
    template <class T>
    T get(size_t offset) const {
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }
    // The unused ID, at its platform's width.
    int32_t UnusedId() const {
        return layout_.unusedIdSize == 2 ? get<int16_t>(layout_.unusedId)
                                         : get<int32_t>(layout_.unusedId);
    }
    void SetUnusedId(int32_t id) {
        if (layout_.unusedIdSize == 2)
            put(layout_.unusedId, static_cast<int16_t>(id));
        else
            put(layout_.unusedId, id);
    }

private:
    RecordLayout layout_;
    std::vector<unsigned char> bytes_;
};

}  // namespace testing_support
