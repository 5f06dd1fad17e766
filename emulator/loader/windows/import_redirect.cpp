#include <windows.h>

#include <cstring>

#include "emulator/loader/import_redirect.h"

namespace emu::loader {

namespace {

template <class T>
T* At(BYTE* base, DWORD rva) {
    return reinterpret_cast<T*>(base + rva);
}

// Writes one slot of the import address table, which the loader left read-only.
void* SwapSlot(ULONG_PTR* slot, void* replacement) {
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) {
        return nullptr;
    }
    void* previous = reinterpret_cast<void*>(*slot);
    *slot = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(slot, sizeof *slot, old, &old);
    return previous;
}

}  // namespace

void* RedirectImport(void* module, const char* dll, const char* function, void* replacement) {
    auto* base = static_cast<BYTE*>(module);
    if (base == nullptr) {
        return nullptr;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return nullptr;
    }
    const auto* nt = At<IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dos->e_lfanew));
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); entry->Name != 0;
         ++entry) {
        if (_stricmp(At<char>(base, entry->Name), dll) != 0) {
            continue;
        }
        // The names (the lookup table) and the addresses (the address table)
        // run side by side.
        const DWORD lookup =
            entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        auto* names = At<IMAGE_THUNK_DATA>(base, lookup);
        auto* slots = At<IMAGE_THUNK_DATA>(base, entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                At<IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(names->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                return SwapSlot(&slots->u1.Function, replacement);
            }
        }
    }
    return nullptr;
}

}  // namespace emu::loader
