// Folders and files for logs: create a folder, create a file exclusively,
// append bytes to a file.  Paths are in the system's own form (UTF-8 where
// paths are bytes); errors are the system's codes, 0 for success.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The separator between a path's folders.
char PathSeparator();

// Creates a folder with the permissions an administrator expects (readable
// by all, writable by the owner).  An existing folder is an error that
// IsAlreadyExists recognises.
int CreateFolder(const std::string& path);

bool FileExists(const std::string& path);

// Creates an empty file that must not exist yet (readable by all, writable
// by the owner).
int CreateNewFile(const std::string& path);

enum class AppendMode {
    kExistingOnly,    // a missing file is an error
    kCreateIfMissing  // a missing file is created first
};

// Appends the bytes at the end of the file in one write, so lines written by
// concurrent writers never mix; the file is opened and closed for this call.
int AppendToFile(const std::string& path, std::string_view bytes, AppendMode mode);

bool IsAlreadyExists(int error);

// A system error code as the classic negative file-system code: -43 file not
// found, -120 folder not found, -47 busy or refused, -108 out of memory, -39
// end of file, -48 already exists, -50 bad parameter, -37 bad name, -80 bad
// position; any other code unchanged.
int ClassicFileError(int error);

}  // namespace platform
