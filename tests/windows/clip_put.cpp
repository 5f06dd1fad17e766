// Puts formats on the Windows clipboard, in the order given (none: an empty
// clipboard), and stays their owner until its standard input ends.  Prints
// "ready" once the clipboard is set.
//   clip_put [--hold-open] ITEM...
//   ITEM: unicode:HEX   CF_UNICODETEXT, the UTF-8 bytes HEX as UTF-16 plus a zero unit
//         text:HEX      CF_TEXT, the bytes HEX plus a zero byte
//         NAME:HEX      the registered format NAME with the block HEX as it is
// --hold-open keeps the clipboard open, so nobody else can open it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

bool Put(UINT format, const void* data, size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return false;
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return SetClipboardData(format, block) != nullptr;
}

bool PutItem(const std::string& item) {
    const size_t colon = item.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = item.substr(0, colon);
    std::string bytes = FromHex(item.substr(colon + 1));
    if (kind == "unicode") {
        std::wstring units(
            static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                    static_cast<int>(bytes.size()), nullptr, 0)),
            L'\0');
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), units.data(),
                            static_cast<int>(units.size()));
        return Put(CF_UNICODETEXT, units.c_str(), (units.size() + 1) * sizeof(wchar_t));
    }
    if (kind == "text")
        return Put(CF_TEXT, bytes.c_str(), bytes.size() + 1);
    return Put(RegisterClipboardFormatA(kind.c_str()), bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The clipboard's owner is a window of ours (a message-only one).
    const HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!owner || !OpenClipboard(owner) || !EmptyClipboard()) {
        std::fprintf(stderr, "clip_put: cannot take the clipboard\n");
        return 1;
    }
    bool holdOpen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold-open") == 0) {
            holdOpen = true;
        } else if (!PutItem(argv[i])) {
            std::fprintf(stderr, "clip_put: cannot put %s\n", argv[i]);
            return 1;
        }
    }
    if (!holdOpen)
        CloseClipboard();
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    if (holdOpen)
        CloseClipboard();
    DestroyWindow(owner);
    return 0;
}
