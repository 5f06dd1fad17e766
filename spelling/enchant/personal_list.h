// Forgetting words in one of Enchant's personal word lists: a UTF-8 file of
// one word a line, "#" starting a comment line, possibly opened by a
// byte-order mark.  Enchant's own remove rewrites the whole file for each
// word; here a whole list of words is dropped in one rewrite.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "spelling/service.h"

namespace spelling::enchant {

using WordSet = std::unordered_set<std::string>;

// The file's content without the lines that are one of `words`, exactly as
// written (a line's "\r\n" end is no part of its word), each dropped with its
// line end.  Every other byte stays as it was.  `dropped` counts the lines
// dropped.
std::string WithoutWords(std::string_view content, const WordSet& words, size_t& dropped);

// Drops the lines that are one of `words` from the file at `path`, under the
// lock Enchant takes on the file while it writes it.  A file that does not
// exist holds no words.  `changed` tells whether the file was rewritten.
Status ForgetWords(const std::string& path, const WordSet& words, bool& changed);

}  // namespace spelling::enchant
