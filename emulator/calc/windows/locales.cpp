// The locales this host knows: the system's locale names ("de-DE"), written
// as the engine's tags ("de_DE"), whose collation the engine's comparisons
// use.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/calc/calc.h"

namespace emu::calc {
namespace {

BOOL CALLBACK AddLocale(LPWSTR name, DWORD, LPARAM tags) {
    std::string tag;
    for (const wchar_t* c = name; *c != L'\0'; ++c) {
        tag.push_back(*c == L'-' ? '_' : static_cast<char>(*c));
    }
    if (!tag.empty()) {
        reinterpret_cast<std::vector<std::string>*>(tags)->push_back(std::move(tag));
    }
    return TRUE;
}

}  // namespace

std::vector<std::string> KnownLocales() {
    std::vector<std::string> tags;
    EnumSystemLocalesEx(AddLocale, LOCALE_ALL, reinterpret_cast<LPARAM>(&tags), nullptr);
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

}  // namespace emu::calc
