#include "cli/var_file.h"

#include <cstring>
#include <ostream>
#include <string_view>
#include <utility>

#include "cli/file_bytes.h"
#include "cli/options.h"
#include "emulator/emulator.h"

namespace quarn {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string problemText(const FileBytes& bytes, const std::string& path) {
    const std::string quoted = "\"" + path + "\"";
    switch (bytes.problem) {
        case FileBytes::Problem::kDirectory:
            return quoted + " is a directory";
        case FileBytes::Problem::kDevice:
            return quoted + " is neither a regular file nor a pipe";
        case FileBytes::Problem::kTooLarge:
            return quoted + " is larger than 1 GiB (" + std::to_string(kVarFileCap) +
                   " bytes), the most a --var-file reads";
        case FileBytes::Problem::kSystem:
            return "cannot read " + quoted + ": " + std::strerror(bytes.error);
        case FileBytes::Problem::kNone:
            break;
    }
    return {};
}

}  // namespace

std::u16string readVarFile(const std::string& given, const std::string& path,
                           std::ostream& warnings) {
    const FileBytes bytes = readFileBytes(path, kVarFileCap);
    if (bytes.problem != FileBytes::Problem::kNone) {
        throw OptionError("--var-file " + given + ": " + problemText(bytes, path));
    }
    std::string_view content = bytes.bytes();
    size_t skipped = 0;
    if (content.starts_with(kByteOrderMark)) {
        skipped = kByteOrderMark.size();
        content.remove_prefix(skipped);
    }
    emu::Utf8Text decoded = emu::decodeUtf8Text(content, /*lineEndsToReturns=*/true);
    if (decoded.firstInvalid != emu::kNoInvalidByte) {
        warnings << "quarn: warning: --var-file " << given << ": \"" << path
                 << "\" is not valid UTF-8: the first ill-formed sequence is at byte offset "
                 << decoded.firstInvalid + skipped << " (each became U+FFFD)\n";
    }
    return std::move(decoded.text);
}

}  // namespace quarn
