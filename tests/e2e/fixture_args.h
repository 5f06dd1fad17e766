// quarn's arguments for a command run against the fixture plug-in.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline std::vector<std::string> FixtureArgs(std::string command, std::vector<std::string> rest) {
    std::vector<std::string> args{std::move(command), "--plugin", FIXTURE_PLUGIN};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

}  // namespace testing_support
