// The function IDs of the spelling functions and script steps, as the
// plug-in registers them, for the tests that call them through the dispatcher.
#pragma once

#include <cstdint>

namespace spelling_testing::ids {

constexpr int16_t kCheck = 4264, kSetIgnore = 4265, kLearn = 4266, kUnlearn = 4267,
                  kLanguages = 4268;
constexpr int16_t kSetIgnoreStep = 7265, kLearnStep = 7266, kUnlearnStep = 7267;

}  // namespace spelling_testing::ids
