// Locale collation for the calculation engine's text comparisons.  One ICU
// collator per locale tag is made once (guarded) and each thread compares
// with its own clone, since a collator must not be used by two threads at
// once.
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "emulator/emulator.h"

namespace emu {
namespace {

using CollatorPtr = std::unique_ptr<icu::Collator>;

std::mutex gPrototypesMutex;
std::unordered_map<std::string, CollatorPtr> gPrototypes;  // null: no collator for the tag

CollatorPtr ClonePrototype(const std::string& tag) {
    std::lock_guard lock(gPrototypesMutex);
    auto found = gPrototypes.find(tag);
    if (found == gPrototypes.end()) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = tag.empty() ? icu::Locale::getRoot() : icu::Locale(tag.c_str());
        CollatorPtr made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            made.reset();
        }
        found = gPrototypes.emplace(tag, std::move(made)).first;
    }
    return found->second ? CollatorPtr(found->second->clone()) : nullptr;
}

icu::Collator* CollatorFor(const std::string& tag) {
    thread_local std::unordered_map<std::string, CollatorPtr> mine;
    auto found = mine.find(tag);
    if (found == mine.end()) {
        found = mine.emplace(tag, ClonePrototype(tag)).first;
    }
    return found->second.get();
}

}  // namespace

int Collate(std::u16string_view a, std::u16string_view b, const std::string& localeTag) {
    icu::Collator* collator = CollatorFor(localeTag);
    if (collator == nullptr) {
        return a.compare(b);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                 static_cast<int32_t>(b.size()), status);
    if (U_FAILURE(status)) {
        return a.compare(b);
    }
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace emu
