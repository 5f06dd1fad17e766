#include "tests/windows/fake_spell_com.h"

#include <algorithm>

namespace fake_com {

namespace {

std::string Narrow(std::wstring_view wide) {
    std::string out;
    for (const wchar_t c : wide)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

void Note(const std::string& what, const wchar_t* text = nullptr) {
    journal().calls.push_back(text ? what + " " + Narrow(text) : what);
}

// Reference counting and QueryInterface for IUnknown and the interface the
// class implements.
template <class Self, class Interface>
class ComObject : public Interface {
public:
    ComObject() { ++journal().live; }
    virtual ~ComObject() { --journal().live; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(Interface))
            return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }

private:
    ULONG refs_ = 1;
};

class FakeError final : public ComObject<FakeError, ISpellingError> {
public:
    FakeError(ULONG start, ULONG length) : start_(start), length_(length) {}
    HRESULT STDMETHODCALLTYPE get_StartIndex(ULONG* v) override { return *v = start_, S_OK; }
    HRESULT STDMETHODCALLTYPE get_Length(ULONG* v) override { return *v = length_, S_OK; }
    HRESULT STDMETHODCALLTYPE get_CorrectiveAction(CORRECTIVE_ACTION* v) override {
        return *v = CORRECTIVE_ACTION_GET_SUGGESTIONS, S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Replacement(LPWSTR* v) override {
        return *v = nullptr, E_NOTIMPL;
    }

private:
    ULONG start_, length_;
};

class FakeErrors final : public ComObject<FakeErrors, IEnumSpellingError> {
public:
    explicit FakeErrors(std::vector<std::pair<ULONG, ULONG>> errors) : errors_(std::move(errors)) {}
    HRESULT STDMETHODCALLTYPE Next(ISpellingError** error) override {
        *error = nullptr;
        if (next_ == errors_.size())
            return S_FALSE;
        *error = new FakeError(errors_[next_].first, errors_[next_].second);
        ++next_;
        return S_OK;
    }

private:
    std::vector<std::pair<ULONG, ULONG>> errors_;
    size_t next_ = 0;
};

class FakeLanguages final : public ComObject<FakeLanguages, IEnumString> {
public:
    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLESTR* out, ULONG* fetched) override {
        if (count != 1 || fetched != nullptr)
            return E_INVALIDARG;  // the backend asks for one at a time
        const auto& languages = script().languages;
        if (next_ == languages.size())
            return S_FALSE;
        const std::wstring& tag = languages[next_++];
        *out = static_cast<LPOLESTR>(CoTaskMemAlloc((tag.size() + 1) * sizeof(wchar_t)));
        std::copy(tag.c_str(), tag.c_str() + tag.size() + 1, *out);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return next_ = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumString**) override { return E_NOTIMPL; }

private:
    size_t next_ = 0;
};

class FakeChecker final : public ComObject<FakeChecker, ISpellChecker2> {
public:
    explicit FakeChecker(std::wstring tag) : tag_(std::move(tag)) {}

    HRESULT STDMETHODCALLTYPE Check(LPCWSTR text, IEnumSpellingError** errors) override {
        Note("Check", text);
        const std::wstring_view all(text);
        std::vector<std::pair<ULONG, ULONG>> found;
        for (size_t at = 0; at < all.size(); ++at)
            for (const std::wstring& word : script().misspelt)
                if (all.substr(at, word.size()) == word)
                    found.emplace_back(static_cast<ULONG>(at), static_cast<ULONG>(word.size()));
        *errors = new FakeErrors(std::move(found));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Add(LPCWSTR word) override {
        Note("Add " + Narrow(tag_), word);
        return script().addStatus;
    }
    HRESULT STDMETHODCALLTYPE Ignore(LPCWSTR word) override {
        Note("Ignore " + Narrow(tag_), word);
        return script().ignoreStatus;
    }
    HRESULT STDMETHODCALLTYPE Remove(LPCWSTR word) override {
        Note("Remove " + Narrow(tag_), word);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_LanguageTag(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Suggest(LPCWSTR, IEnumString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AutoCorrect(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOptionValue(LPCWSTR, BYTE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_OptionIds(IEnumString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Id(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_LocalizedName(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE add_SpellCheckerChanged(ISpellCheckerChangedEventHandler*,
                                                      DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE remove_SpellCheckerChanged(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOptionDescription(LPCWSTR, IOptionDescription**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComprehensiveCheck(LPCWSTR, IEnumSpellingError**) override {
        return E_NOTIMPL;
    }

    // A checker of a system that cannot forget words has no ISpellChecker2.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(ISpellChecker2) && !script().canRemove) {
            Note("QueryInterface ISpellChecker2: none");
            *out = nullptr;
            return E_NOINTERFACE;
        }
        if (iid == __uuidof(ISpellChecker)) {
            *out = static_cast<ISpellChecker*>(this);
            AddRef();
            return S_OK;
        }
        return ComObject::QueryInterface(iid, out);
    }

private:
    std::wstring tag_;
};

class FakeFactory final : public ComObject<FakeFactory, ISpellCheckerFactory> {
public:
    HRESULT STDMETHODCALLTYPE get_SupportedLanguages(IEnumString** languages) override {
        Note("SupportedLanguages");
        *languages = new FakeLanguages;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSupported(LPCWSTR tag, WINBOOL* supported) override {
        const auto& all = script().languages;
        *supported = std::find(all.begin(), all.end(), tag) != all.end();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateSpellChecker(LPCWSTR tag, ISpellChecker** checker) override {
        Note("Create", tag);
        *checker = nullptr;
        WINBOOL supported = FALSE;
        IsSupported(tag, &supported);
        if (!supported)
            return E_INVALIDARG;
        *checker = new FakeChecker(tag);
        return S_OK;
    }
};

}  // namespace

Script& script() {
    static Script s;
    return s;
}

Journal& journal() {
    static Journal j;
    return j;
}

void Reset() {
    script() = Script{};
    journal().calls.clear();
}

HRESULT MakeFactory(ISpellCheckerFactory** factory) {
    Note("CoCreateInstance");
    *factory = new FakeFactory;
    return S_OK;
}

}  // namespace fake_com
