// Every spelling test process runs with Enchant's configuration folder (where
// the personal word lists live), the XDG configuration home and HOME inside a
// fresh temporary folder, so no test reads or writes the user's own word
// lists.  The user's real lists are compared before and after the run.
#pragma once

#include <filesystem>
#include <string>

namespace spelling_testing {

// Enchant's configuration folder of this test process.
std::filesystem::path PersonalFolder();
// The content of a file there ("" when it does not exist).
std::string PersonalFile(const std::string& name);
// Removes the personal word lists, so a test starts with none.
void ClearPersonalLists();

}  // namespace spelling_testing
