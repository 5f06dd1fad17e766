// Whole files as the tests read them back.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The bytes of the file at `path`; empty when it cannot be opened.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace testing_support
