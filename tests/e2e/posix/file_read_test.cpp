// quarn's file reader: the pieces it hands over join into the file, what a
// sink leaves comes again, and a file that shrinks or grows while it is read
// (log rotation by copy and truncate, an editor saving over it) is reported
// as changed instead of read as a mixture or ending the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/file_bytes.h"

namespace {

namespace fs = std::filesystem;

class FileRead : public testing::Test {
protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() / ("quarn-read-" + std::to_string(getpid()));
        content_.resize(3 * (size_t{1} << 18) + 5);
        for (size_t i = 0; i < content_.size(); ++i) {
            content_[i] = static_cast<char>('a' + i % 26);
        }
        std::ofstream(path_, std::ios::binary) << content_;
    }
    void TearDown() override { fs::remove(path_); }

    // Reads the file; `onFirstPiece` runs when the first piece arrives.
    quarn::FileOutcome Read(std::string& got, const std::function<void()>& onFirstPiece = {}) {
        bool first = true;
        return quarn::ReadFile(
            path_.string(), size_t{1} << 30, [](size_t) {},
            [&](std::string_view bytes, bool last) -> size_t {
                if (first && onFirstPiece) {
                    onFirstPiece();
                }
                first = false;
                // Leave up to three bytes for the next piece, as a decoder does
                // with an unfinished sequence.
                const size_t taken = last ? bytes.size() : bytes.size() - bytes.size() % 4;
                got.append(bytes.substr(0, taken));
                return taken;
            });
    }

    fs::path path_;
    std::string content_;
};

TEST_F(FileRead, PiecesJoinIntoTheFile) {
    std::string got;
    const quarn::FileOutcome outcome = Read(got);
    EXPECT_EQ(outcome.problem, quarn::FileProblem::kNone);
    EXPECT_EQ(outcome.size, content_.size());
    EXPECT_TRUE(got == content_);
}

TEST_F(FileRead, FileThatChangesSizeWhileReadIsReported) {
    for (const uintmax_t size : {uintmax_t{0}, uintmax_t{100}, uintmax_t{8} << 20}) {
        SCOPED_TRACE(size);
        std::ofstream(path_, std::ios::binary) << content_;
        std::string got;
        const quarn::FileOutcome outcome = Read(got, [&] { fs::resize_file(path_, size); });
        EXPECT_EQ(outcome.problem, quarn::FileProblem::kChanged);
    }
}

}  // namespace
