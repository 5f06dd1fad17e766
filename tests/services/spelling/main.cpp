// The test program's entry: sets up the personal-dictionary sandbox before
// anything can reach Enchant, runs the tests, and fails the run when the
// invoking user's real word lists changed meanwhile.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/services/spelling/sandbox.h"
#include "tests/support/file.h"

namespace fs = std::filesystem;

namespace spelling_testing {

namespace {

fs::path g_sandbox;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An environment variable set for the run and put back as it was afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Every file of the user's real word lists, by path: Enchant's configuration
// folder as Enchant finds it, and the lists some providers keep in HOME.
std::map<std::string, std::string> RealWordLists() {
    std::map<std::string, std::string> files;
    const std::string home = Env("HOME");
    fs::path config = Env("ENCHANT_CONFIG_DIR");
    if (config.empty()) {
        const std::string xdg = Env("XDG_CONFIG_HOME");
        config = (xdg.empty() ? fs::path(home) / ".config" : fs::path(xdg)) / "enchant";
    }
    std::error_code ec;
    if (fs::is_directory(config, ec))
        for (const auto& entry : fs::recursive_directory_iterator(config, ec))
            files[entry.path().string()] =
                entry.is_regular_file() ? testing_support::ReadWholeFile(entry.path()) : "<dir>";
    if (!home.empty() && fs::is_directory(home, ec))
        for (const auto& entry : fs::directory_iterator(home, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".aspell.", 0) == 0 || name.rfind(".hunspell_", 0) == 0)
                files[entry.path().string()] = testing_support::ReadWholeFile(entry.path());
        }
    return files;
}

// Pins the hunspell dictionaries, so the answers do not depend on whether
// aspell's happen to be installed too.
void WriteOrdering(const fs::path& folder) {
    std::ofstream out(folder / "enchant.ordering");
    for (const char* tag : {"*", "en", "en_US", "en_GB", "en_AU", "en_CA", "de", "de_DE"})
        out << tag << ":hunspell\n";
}

}  // namespace

fs::path PersonalFolder() {
    return g_sandbox / "enchant";
}

std::string PersonalFile(const std::string& name) {
    return testing_support::ReadWholeFile(PersonalFolder() / name);
}

void ClearPersonalLists() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(PersonalFolder(), ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".dic" || ext == ".exc")
            fs::remove(entry.path(), ec);
    }
}

}  // namespace spelling_testing

int main(int argc, char** argv) {
    using namespace spelling_testing;
    testing::InitGoogleTest(&argc, argv);
    const auto before = RealWordLists();

    std::string pattern = (fs::temp_directory_path() / "quarn-spelling-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    g_sandbox = pattern;
    fs::create_directories(PersonalFolder());
    fs::create_directories(g_sandbox / "config");
    WriteOrdering(PersonalFolder());
    int result = 0;
    {
        const ScopedEnv config("ENCHANT_CONFIG_DIR", PersonalFolder().string());
        const ScopedEnv xdg("XDG_CONFIG_HOME", (g_sandbox / "config").string());
        const ScopedEnv home("HOME", g_sandbox.string());
        result = RUN_ALL_TESTS();
    }
    std::error_code ec;
    fs::remove_all(g_sandbox, ec);
    if (RealWordLists() != before) {
        std::fprintf(stderr, "FAILED: the user's own personal word lists changed during the run\n");
        result = 1;
    }
    return result;
}
