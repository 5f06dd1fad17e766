#include "spelling/enchant/word_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

namespace spelling::enchant {

WordBreaks::WordBreaks(std::u16string_view text, const std::string& localeTag) : text_(text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createWordInstance(icu::Locale(localeTag.c_str()), status));
    if (U_FAILURE(status) || !it)
        return;
    UText* ut =
        utext_openUChars(nullptr, text_.data(), static_cast<int64_t>(text_.size()), &status);
    if (U_SUCCESS(status))
        it->setText(ut, status);
    utext_close(ut);  // the iterator keeps its own clone, over text_
    if (U_FAILURE(status))
        return;
    start_ = it->first();
    iterator_ = std::move(it);
}

WordBreaks::~WordBreaks() = default;

bool WordBreaks::Next(uint32_t& start, uint32_t& length) {
    if (!iterator_)
        return false;
    for (int32_t end = iterator_->next(); end != icu::BreakIterator::DONE;
         end = iterator_->next()) {
        const int32_t begin = start_;
        start_ = end;
        if (HoldsLetter(begin, end)) {
            start = static_cast<uint32_t>(begin);
            length = static_cast<uint32_t>(end - begin);
            return true;
        }
    }
    return false;
}

bool WordBreaks::HoldsLetter(int32_t start, int32_t end) const {
    const char16_t* s = text_.data();
    for (int32_t i = start; i < end;) {
        UChar32 c;
        U16_NEXT(s, i, end, c);
        if (u_isalpha(c))
            return true;
    }
    return false;
}

}  // namespace spelling::enchant
