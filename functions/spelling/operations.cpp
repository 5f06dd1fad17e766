#include "functions/spelling/operations.h"

#include "text/errors.h"

namespace spelling {

namespace {

// Ends the word-list edit of the session's checker after a call's last word:
// `code`, or the failure of the work the checker held back when `code` is 0.
int32_t EndWordListEdit(SpellingState& state, int32_t code) {
    if (!state.session)
        return code;
    const Status ended = state.session->checker->EndWordListEdit();
    return code == 0 && Failed(ended) ? ended : code;
}

}  // namespace

SpellingState& ProcessSpellingState() {
    static SpellingState state(PlatformSpellBackend());
    return state;
}

void UseSpellBackend(SpellBackend* backend) {
    SpellingState& state = ProcessSpellingState();
    std::lock_guard guard(state.lock);
    state.session.reset();
    state.ignoreList.clear();
    state.backend = backend ? backend : &PlatformSpellBackend();
}

int32_t FindFirstSpellingError(SpellingState& state, std::u16string_view text,
                               std::u16string_view tag, std::optional<SpellingError>& first) {
    std::lock_guard guard(state.lock);
    first.reset();
    if (!state.backend->IsAvailable())
        return text::Code(text::Error::kSpellingUnavailable);
    if (Failed(OpenSpellSession(state, tag)))
        return 0;
    std::unique_ptr<SpellingErrors> errors;
    if (Failed(state.session->checker->Check(text, errors)))
        return 0;
    SpellingError error;
    if (errors->Next(error) == kOk && error.length > 0)
        first = error;
    return 0;
}

int32_t SetSpellingIgnoreList(SpellingState& state, std::u16string_view list) {
    std::lock_guard guard(state.lock);
    if (!state.backend->IsAvailable())
        return text::Code(text::Error::kSpellingUnavailable);
    state.ignoreList.assign(list);
    if (!state.session)
        return 0;
    const Status status = RenewSpellChecker(state);
    return Failed(status) ? status : 0;
}

int32_t LearnSpelling(SpellingState& state, std::u16string_view list) {
    std::lock_guard guard(state.lock);
    if (!state.backend->IsAvailable())
        return text::Code(text::Error::kSpellingUnavailable);
    int32_t code = 0;
    ForEachListWord(list, [&](std::u16string_view word) {
        if (!state.session) {
            const Status opened = OpenSpellSession(state, u"");
            if (Failed(opened)) {
                code = opened;
                return false;
            }
        }
        const Status added = state.session->checker->Add(word);
        if (Failed(added)) {
            code = added;
            return false;
        }
        return true;
    });
    return EndWordListEdit(state, code);
}

int32_t UnlearnSpelling(SpellingState& state, std::u16string_view list) {
    std::lock_guard guard(state.lock);
    if (!state.backend->IsAvailable())
        return text::Code(text::Error::kSpellingUnavailable);
    int32_t code = 0;
    ForEachListWord(list, [&](std::u16string_view word) {
        if (!state.session && Failed(OpenSpellSession(state, u""))) {
            code = text::Code(text::Error::kSpellingUnavailable);
            return false;
        }
        SpellChecker& checker = *state.session->checker;
        if (!checker.CanRemove()) {
            code = text::Code(text::Error::kSpellingUnavailable);
            return false;
        }
        const Status removed = checker.Remove(word);
        if (Failed(removed)) {
            code = removed;
            return false;
        }
        return true;
    });
    return EndWordListEdit(state, code);
}

int32_t GetSpellingLanguages(SpellingState& state, std::vector<std::u16string>& tags) {
    std::lock_guard guard(state.lock);
    tags.clear();
    if (!state.backend->IsAvailable())
        return text::Code(text::Error::kSpellingUnavailable);
    Status status;
    if (state.session) {
        status = state.session->factory->SupportedLanguages(tags);
    } else {
        SpellBackend& backend = *state.backend;
        const Status entered = backend.EnterThread();
        status = entered;
        if (!Failed(entered)) {
            std::unique_ptr<SpellCheckerFactory> factory;
            status = backend.CreateFactory(factory);
            if (!Failed(status))
                status = factory->SupportedLanguages(tags);
            factory.reset();
            backend.LeaveThread();
        }
    }
    if (Failed(status)) {
        tags.clear();
        return status;
    }
    return 0;
}

}  // namespace spelling
