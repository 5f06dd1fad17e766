// quarn info: the plug-in's strings, what it registered, and its registered
// count after init and after shutdown.
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/session.h"
#include "cli/text_io.h"
#include "emulator/emulator.h"

namespace quarn {
namespace {

// The get-string IDs info asks for, and the buffer it offers (in units).
constexpr uint8_t kStringIds[] = {128, 129, 131, 132};
constexpr uint32_t kStringBufferSize = 1000;

struct Info {
    std::vector<std::pair<int, std::u16string>> strings;
    std::optional<int64_t> initAnswer;  // none: the options string asks for no init
    std::vector<emu::FunctionEntry> functions;
    std::vector<emu::StepEntry> steps;
    int32_t registeredAfterInit = 0;
    int32_t registeredAfterShutdown = 0;
};

std::string hex(uint32_t value, int width) {
    std::ostringstream s;
    s << "0x" << std::uppercase << std::hex << std::setw(width) << std::setfill('0') << value;
    return s.str();
}

// Multi-line texts indented under their label.
std::string indented(std::u16string_view text) {
    std::string out = toUtf8(withReturns(text));
    for (size_t i = 0; (i = out.find('\r', i)) != std::string::npos;) {
        out.replace(i, 1, "\n      ");
    }
    return out;
}

void writeJson(const Info& info) {
    nlohmann::ordered_json j;
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (const auto& [id, text] : info.strings) {
        strings[std::to_string(id)] = toUtf8(text);
    }
    j["strings"] = strings;
    j["init_answer"] = info.initAnswer ? nlohmann::ordered_json(*info.initAnswer) : nullptr;
    nlohmann::ordered_json functions = nlohmann::ordered_json::array();
    for (const emu::FunctionEntry& f : info.functions) {
        functions.push_back({{"id", f.id},
                             {"name", toUtf8(f.name)},
                             {"prototype", toUtf8(f.prototype)},
                             {"min_args", f.minArgs},
                             {"max_args", f.maxArgs},
                             {"flags", f.flags},
                             {"help", toUtf8(f.help)}});
    }
    j["functions"] = functions;
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const emu::StepEntry& s : info.steps) {
        steps.push_back({{"id", s.id},
                         {"name", toUtf8(s.name)},
                         {"definition", toUtf8(s.definition)},
                         {"description", toUtf8(s.description)},
                         {"flags", s.flags}});
    }
    j["steps"] = steps;
    j["registered_after_init"] = info.registeredAfterInit;
    j["registered_after_shutdown"] = info.registeredAfterShutdown;
    std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void writePlain(const Info& info) {
    std::cout << "Strings:\n";
    for (const auto& [id, text] : info.strings) {
        std::cout << "  " << id << ": " << indented(text) << '\n';
    }
    if (info.initAnswer) {
        std::cout << "Init answer: " << *info.initAnswer << '\n';
    } else {
        std::cout << "Init answer: none (the options string asks for no init)\n";
    }
    std::cout << "Functions (" << info.functions.size() << "):\n";
    for (const emu::FunctionEntry& f : info.functions) {
        std::cout << "  " << f.id << "  " << toUtf8(f.name) << "  args " << f.minArgs << ".."
                  << f.maxArgs << "  flags " << hex(f.flags, 4) << '\n'
                  << "      prototype: " << toUtf8(f.prototype) << '\n';
        if (!f.help.empty()) {
            std::cout << "      help: " << indented(f.help) << '\n';
        }
    }
    std::cout << "Script steps (" << info.steps.size() << "):\n";
    for (const emu::StepEntry& s : info.steps) {
        std::cout << "  " << s.id << "  " << toUtf8(s.name) << "  flags " << hex(s.flags, 8) << '\n'
                  << "      definition: " << indented(s.definition) << '\n'
                  << "      description: " << indented(s.description) << '\n';
    }
    std::cout << "Registered after init: " << info.registeredAfterInit << '\n'
              << "Registered after shutdown: " << info.registeredAfterShutdown << '\n';
}

}  // namespace

int runInfo(const Options& options, const Setup& setup) {
    Session session(options, setup);
    Info info;
    // Like the host, ask for the strings before init.
    for (uint8_t id : kStringIds) {
        info.strings.emplace_back(id, session.plugin().getString(id, kStringBufferSize).text);
    }
    const int64_t answer = session.start();
    if (session.plugin().initSent()) {
        info.initAnswer = answer;
    }
    info.registeredAfterInit = emu::registeredCount();
    info.functions = emu::registeredFunctions();
    info.steps = emu::registeredSteps();
    session.shutdown();
    info.registeredAfterShutdown = emu::registeredCount();
    if (options.json) {
        writeJson(info);
    } else {
        writePlain(info);
    }
    return kExitOk;
}

}  // namespace quarn
