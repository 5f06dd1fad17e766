#include "tests/support/windows/process.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/file.h"

namespace testing_support {

namespace {

// One argument as CommandLineToArgvW reads it back: quoted when it is empty
// or holds blanks or quotes; backslashes are doubled only before a quote
// (and before the closing quote).
std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

// A fresh temporary file; its path.
std::wstring TempFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"qrn", 0, name) == 0)
        throw std::runtime_error("no temporary file");
    return name;
}

// A handle the child inherits; closed when the owner goes.
class Inherited {
public:
    Inherited(const std::wstring& path, DWORD access, DWORD disposition) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        h_ = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open a file for a child's standard streams");
    }
    Inherited(const Inherited&) = delete;
    Inherited& operator=(const Inherited&) = delete;
    ~Inherited() { CloseHandle(h_); }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// Our environment with the additions, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const Environment& additions) {
    std::wstring block;
    wchar_t* ours = GetEnvironmentStringsW();
    for (const wchar_t* entry = ours; *entry; entry += wcslen(entry) + 1) {
        const std::wstring line(entry);
        bool replaced = false;
        for (const auto& [name, value] : additions)
            replaced = replaced ||
                       _wcsnicmp(line.c_str(), (Widen(name) + L"=").c_str(), name.size() + 1) == 0;
        if (!replaced)
            block += line + L'\0';
    }
    FreeEnvironmentStringsW(ours);
    for (const auto& [name, value] : additions)
        block += Widen(name) + L"=" + Widen(value) + L'\0';
    block += L'\0';
    return block;
}

}  // namespace

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args) {
    std::wstring line = Quoted(Widen(program));
    for (const std::string& arg : args)
        line += L" " + Quoted(Widen(arg));
    return line;
}

DWORD StartProcess(const std::string& program, std::wstring& commandLine, DWORD flags,
                   void* environment, STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(Widen(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           flags, environment, nullptr, &startup, &process))
            return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 5)
            return error;
        Sleep(200 * attempt);
    }
}

QuarnRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::string& input, const Environment& environment) {
    const std::wstring inPath = TempFile(), outPath = TempFile(), errPath = TempFile();
    {
        std::ofstream in(inPath.c_str(), std::ios::binary);
        in << input;
    }
    std::wstring commandLine = CommandLine(program, args);
    std::wstring block = EnvironmentBlock(environment);

    QuarnRun run;
    {
        const Inherited in(inPath, GENERIC_READ, OPEN_EXISTING);
        const Inherited out(outPath, GENERIC_WRITE, CREATE_ALWAYS);
        const Inherited err(errPath, GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        PROCESS_INFORMATION process{};
        if (const DWORD error = StartProcess(program, commandLine, CREATE_UNICODE_ENVIRONMENT,
                                             block.data(), startup, process))
            throw std::runtime_error("cannot start " + program + ": error " +
                                     std::to_string(error));
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        run.exitCode = static_cast<int>(status);
    }
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    DeleteFileW(inPath.c_str());
    DeleteFileW(outPath.c_str());
    DeleteFileW(errPath.c_str());
    return run;
}

}  // namespace testing_support
