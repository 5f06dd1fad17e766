// The Linux spell-checker backend: Enchant over the installed dictionaries
// (hunspell, aspell, ...) and the user's personal word lists.
#include <atomic>

#include "spelling/enchant/checker.h"
#include "spelling/enchant/handles.h"
#include "spelling/enchant/unicode.h"

namespace spelling {

namespace enchant {

namespace {

// The dictionary tags the broker offers, in its order.
std::vector<std::string> ListDictionaries(EnchantBroker* broker) {
    std::vector<std::string> tags;
    enchant_broker_list_dicts(
        broker,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
        },
        &tags);
    return tags;
}

class Factory final : public SpellCheckerFactory {
public:
    explicit Factory(Broker broker) : broker_(std::move(broker)) {}

    Status SupportedLanguages(std::vector<std::u16string>& tags) override {
        for (const std::string& tag : ListDictionaries(broker_.get()))
            tags.push_back(FromDictionaryTag(tag));
        return kOk;
    }

    // Only a tag the broker lists is supported: Enchant itself would also
    // fall back from "en_ZZ" to "en", which the tag does not name.
    Status CreateSpellChecker(std::u16string_view tag,
                              std::unique_ptr<SpellChecker>& checker) override {
        if (tag.empty())
            return kInvalidArg;
        const std::string wanted = ToDictionaryTag(tag);
        for (const std::string& listed : ListDictionaries(broker_.get()))
            if (SameDictionaryTag(listed, wanted))
                return Checker::Create(listed, checker);
        return kInvalidArg;
    }

private:
    Broker broker_;
};

class Backend final : public SpellBackend {
public:
    // Spell checking is available when a broker can be made; once one was,
    // the answer is kept.
    bool IsAvailable() override {
        if (available_.load())
            return true;
        Broker probe(enchant_broker_init());
        if (probe)
            available_.store(true);
        return probe != nullptr;
    }

    Status EnterThread() override { return kOk; }  // Enchant needs no per-thread set-up
    void LeaveThread() override {}

    Status CreateFactory(std::unique_ptr<SpellCheckerFactory>& factory) override {
        Broker broker(enchant_broker_init());
        if (!broker)
            return kFail;
        factory = std::make_unique<Factory>(std::move(broker));
        return kOk;
    }

private:
    std::atomic<bool> available_{false};
};

}  // namespace

}  // namespace enchant

SpellBackend& PlatformSpellBackend() {
    static enchant::Backend backend;
    return backend;
}

}  // namespace spelling
