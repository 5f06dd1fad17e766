/*
 * Copies a 64-bit ELF file's section table out of its bytes and walks it to fill an ElfProfile.
 * ReadElfProfile takes library names and search paths from the dynamic section, then version names
 * from the needs section, then the symbols. The needs must be gathered before the symbols, because
 * a symbol carries only a version index that is looked up among them. Records are copied out
 * through Image::Read, which refuses one that does not fit in the file. GlibcVersion stands apart
 * and turns a version name into numbers that compare as vectors.
 */
#include "tests/profile/elf_profile.h"

#include <elf.h>

#include <cstring>
#include <utility>

#include "tests/support/file.h"

namespace profile_testing {

namespace {

// The file's bytes with bounds-checked reads of ELF records.
class Image {
public:
    explicit Image(std::string bytes) : bytes_(std::move(bytes)) {}

    template <class T>
    bool Read(uint64_t offset, T& out) const {
        // The size is subtracted only once offset is known to be no larger, so the unsigned
        // difference cannot wrap. With 100 bytes and a 64-byte record, offset 36 passes and 37
        // fails.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T))
            return false;
        // Copied rather than cast, because a record may lie at an offset that is not aligned for
        // T.
        std::memcpy(&out, bytes_.data() + offset, sizeof(T));
        return true;
    }
    // The zero-terminated string at `offset` of the string table section.
    std::string String(const Elf64_Shdr& table, uint64_t offset) const {
        if (offset >= table.sh_size || table.sh_offset + table.sh_size > bytes_.size())
            return {};
        const char* start = bytes_.data() + table.sh_offset + offset;
        // A string without a terminator is cut at the end of the table.
        return std::string(start, strnlen(start, table.sh_size - offset));
    }

private:
    std::string bytes_;
};

}  // namespace

std::vector<int> GlibcVersion(const std::string& name) {
    const std::string prefix = "GLIBC_";
    if (name.rfind(prefix, 0) != 0)
        return {};
    std::vector<int> parts;
    size_t pos = prefix.size();
    while (pos < name.size()) {
        size_t end = name.find('.', pos);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(pos, end - pos);
        // The digit test must come before stoi, which throws on a part such as PRIVATE. One bad
        // part discards the numbers already collected.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return {};
        parts.push_back(std::stoi(part));
        // Steps over the dot. For GLIBC_2.17 the parts start at 6 and 8, and the last step gives
        // 11, past the size of 10, which ends the loop.
        pos = end + 1;
    }
    return parts;
}

ElfProfile ReadElfProfile(const std::string& path, std::string& error) {
    ElfProfile profile;
    std::string bytes = testing_support::ReadWholeFile(path);
    if (bytes.empty()) {
        error = "cannot read " + path;
        return profile;
    }
    const Image image{std::move(bytes)};

    Elf64_Ehdr header{};
    if (!image.Read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
        error = path + " is no 64-bit ELF file";
        return profile;
    }
    // The vector is not resized after this, so the pointers to its elements taken below stay
    // valid.
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i)
        if (!image.Read(header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) {
            error = path + ": section table cut off";
            return profile;
        }
    // sh_link is the index of a related section, here the string table that holds the names. An
    // index past the table gives null.
    const auto linked = [&](const Elf64_Shdr& s) -> const Elf64_Shdr* {
        return s.sh_link < sections.size() ? &sections[s.sh_link] : nullptr;
    };
    const Elf64_Shdr* dynsym = nullptr;
    const Elf64_Shdr* versym = nullptr;
    const Elf64_Shdr* verneed = nullptr;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type == SHT_DYNSYM)
            dynsym = &s;
        else if (s.sh_type == SHT_GNU_versym)
            versym = &s;
        else if (s.sh_type == SHT_GNU_verneed)
            verneed = &s;
        else if (s.sh_type == SHT_DYNAMIC && linked(s)) {
            for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= s.sh_size; at += sizeof(Elf64_Dyn)) {
                Elf64_Dyn entry{};
                // DT_NULL ends the array even where the section is longer.
                if (!image.Read(s.sh_offset + at, entry) || entry.d_tag == DT_NULL)
                    break;
                // The lookup runs for every tag, though d_val is a string offset only for some.
                // The text is dropped unless the tag is one of the three below.
                const std::string text = image.String(*linked(s), entry.d_un.d_val);
                if (entry.d_tag == DT_NEEDED)
                    profile.needed.push_back(text);
                else if (entry.d_tag == DT_RUNPATH)
                    profile.runpath = text;
                else if (entry.d_tag == DT_RPATH)
                    profile.rpath = text;
            }
        }
    }
    // The symbol loop dereferences linked(*dynsym) without a test and relies on this check.
    if (!dynsym || !linked(*dynsym)) {
        error = path + " has no dynamic symbols";
        return profile;
    }

    // Version index -> (library, version name), from the needs section.
    std::map<uint16_t, std::pair<std::string, std::string>> needs;
    if (verneed && linked(*verneed)) {
        uint64_t at = verneed->sh_offset;
        // sh_info holds the number of need records. vn_aux and vn_next count from the start of the
        // current need record, vna_next from the current aux record.
        for (uint64_t i = 0; i < verneed->sh_info; ++i) {
            Elf64_Verneed need{};
            if (!image.Read(at, need))
                break;
            const std::string file = image.String(*linked(*verneed), need.vn_file);
            uint64_t auxAt = at + need.vn_aux;
            for (uint16_t k = 0; k < need.vn_cnt; ++k) {
                Elf64_Vernaux aux{};
                if (!image.Read(auxAt, aux))
                    break;
                needs[aux.vna_other] = {file, image.String(*linked(*verneed), aux.vna_name)};
                // Creates the entry with no symbols, so a version that no symbol uses still shows
                // in the profile.
                profile.versionsNeeded[file][needs[aux.vna_other].second];
                auxAt += aux.vna_next;
            }
            if (need.vn_next == 0)
                break;
            at += need.vn_next;
        }
    }

    const uint64_t count = dynsym->sh_size / sizeof(Elf64_Sym);
    // Entry 0 of an ELF symbol table is reserved and names no symbol.
    for (uint64_t i = 1; i < count; ++i) {
        Elf64_Sym sym{};
        if (!image.Read(dynsym->sh_offset + i * sizeof(Elf64_Sym), sym))
            break;
        const std::string name = image.String(*linked(*dynsym), sym.st_name);
        const unsigned bind = ELF64_ST_BIND(sym.st_info);
        if (sym.st_shndx != SHN_UNDEF) {
            if (bind == STB_GLOBAL || bind == STB_WEAK)
                profile.exported.insert(name);
            continue;
        }
        uint16_t index = 0;
        // The version table runs parallel to the symbol table with one 16-bit entry per symbol, so
        // the same i serves both.
        if (versym && image.Read(versym->sh_offset + i * sizeof(uint16_t), index)) {
            // The top bit is a flag and not part of the index: 0x8003 becomes 3. An index that is
            // not among the needs adds nothing.
            const auto it = needs.find(static_cast<uint16_t>(index & 0x7FFF));
            if (it != needs.end())
                profile.versionsNeeded[it->second.first][it->second.second].insert(name);
        }
    }
    return profile;
}

}  // namespace profile_testing
