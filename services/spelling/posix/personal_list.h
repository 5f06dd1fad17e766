// Learning and forgetting words in one of Enchant's personal word lists: a
// UTF-8 file of one word a line, "#" starting a comment line, possibly opened
// by a byte-order mark.  A call's whole word list is written in one pass over
// the file: Enchant's own add opens (and reads) the list for each word, and
// its remove rewrites the whole file for each word.  The file is locked as
// Enchant locks it while it writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "services/spelling/service.h"

namespace spelling::enchant {

using WordSet = std::unordered_set<std::string>;

// The bytes to append to a file whose content ends with `fileEnd` ("" for an
// empty file) so that each word becomes a line of its own: a line end first
// when the file's last line has none.
std::string LinesToAppend(std::string_view fileEnd, const std::vector<std::string>& words);

// The file's content without the lines that are one of `words`, exactly as
// written (a line's "\r\n" end is no part of its word), each dropped with its
// line end.  Every other byte stays as it was.  `dropped` counts the lines
// dropped.
std::string WithoutWords(std::string_view content, const WordSet& words, size_t& dropped);

// Appends the words as lines to the file at `path`, made when missing.
Status LearnWords(const std::string& path, const std::vector<std::string>& words);

// Drops the lines that are one of `words` from the file at `path`.  A file
// that does not exist holds no words.  `changed` tells whether the file was
// rewritten.
Status ForgetWords(const std::string& path, const WordSet& words, bool& changed);

}  // namespace spelling::enchant
