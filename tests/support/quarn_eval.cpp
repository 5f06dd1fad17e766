#include "tests/support/quarn_eval.h"

namespace testing_support {

std::vector<nlohmann::json> JsonLines(std::string_view out) {
    std::vector<nlohmann::json> objects;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string_view::npos; start = end + 1)
        objects.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    return objects;
}

EvalRun EvalJson(const std::vector<std::string>& args) {
    std::vector<std::string> all{"eval", "--json"};
    all.insert(all.end(), args.begin(), args.end());
    EvalRun eval{RunQuarn(all), {}};
    eval.answers = JsonLines(eval.run.out);
    return eval;
}

}  // namespace testing_support
