// The IDs the host calls the plug-in's functions and script steps by.  The
// function table registers each under its ID, a handler that serves several
// tells them apart by it, and the tests call through the dispatcher with it.
#pragma once

#include <cstdint>

namespace functions {

enum class FunctionId : int16_t {
    kVersion = 0,          // Zelvo_Version, no argument
    kVersionSwitches = 1,  // Zelvo_Version( switches )
    kAndText = 5,
    kGetLine = 6,
    kNotText = 8,
    kSortLines = 9,
    kSumTextCalc = 10,
    kSumTextStart = 11,
    kSumTextResult = 12,
    kUniqueLines = 13,
    kUniqueWords = 14,
    kXml = 15,
    kXorText = 16,
    kCheckSpelling = 4264,
    kSetSpellingIgnoreList = 4265,
    kLearnSpelling = 4266,
    kUnlearnSpelling = 4267,
    kGetSpellingLanguages = 4268,
    kGetClipboardAsText = 4300,
    kSetClipboardText = 4301,
    kVersionAutoUpdate = 9002,

    // Script steps.
    kSetSpellingIgnoreListStep = 7265,
    kLearnSpellingStep = 7266,
    kUnlearnSpellingStep = 7267,
};

}  // namespace functions
