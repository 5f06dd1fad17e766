// Forgetting words in a personal word list file: the lines that are one of
// the words go, every other byte stays.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "services/spelling/posix/personal_list.h"
#include "tests/support/file.h"
#include "tests/support/print_case.h"

namespace {

using testing_support::PrintTo;

using spelling::enchant::ForgetWords;
using spelling::enchant::LearnWords;
using spelling::enchant::LinesToAppend;
using spelling::enchant::WithoutWords;
using spelling::enchant::WordSet;

struct Row {
    const char* name;
    std::string content;
    WordSet words;
    std::string kept;
    size_t dropped;
};

class PersonalListLines : public testing::TestWithParam<Row> {};

TEST_P(PersonalListLines, DropsExactlyTheWordsLines) {
    size_t dropped = 99;
    EXPECT_EQ(WithoutWords(GetParam().content, GetParam().words, dropped), GetParam().kept);
    EXPECT_EQ(dropped, GetParam().dropped);
}

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Files, PersonalListLines,
    testing::Values(
        Row{"Middle", "alpha\nbeta\ngamma\n", {"beta"}, "alpha\ngamma\n", 1},
        Row{"SeveralAndRepeated", "beta\nalpha\nbeta\ngamma\n", {"beta", "gamma"}, "alpha\n", 3},
        Row{"LastLineWithoutEnd", "alpha\nbeta", {"beta"}, "alpha\n", 1},
        Row{"CrLfEnds", "alpha\r\nbeta\r\ngamma\r\n", {"beta"}, "alpha\r\ngamma\r\n", 1},
        Row{"ByteOrderMarkKept", kBom + "beta\nalpha\n", {"beta"}, kBom + "alpha\n", 1},
        Row{"EmptyLinesAndCommentsKept",
            "# beta\n\nalpha\nbeta\n",
            {"beta"},
            "# beta\n\nalpha\n",
            1},
        Row{"OnlyWholeLinesInTheirCase",
            "betamax\nalphabeta\nBeta\n",
            {"beta"},
            "betamax\nalphabeta\nBeta\n",
            0},
        Row{"NonAscii",
            "stra\xC3\x9F"
            "e\nhaus\n",
            {"stra\xC3\x9F"
             "e"},
            "haus\n",
            1},
        Row{"EmptyFile", "", {"beta"}, "", 0}),
    testing_support::RowName());

TEST(PersonalListAppend, EachWordALineOfItsOwn) {
    EXPECT_EQ(LinesToAppend("", {"alpha", "beta"}), "alpha\nbeta\n");
    EXPECT_EQ(LinesToAppend("\n", {"alpha"}), "alpha\n");
    EXPECT_EQ(LinesToAppend("x", {"alpha"}), "\nalpha\n");  // the last line had no end
    EXPECT_EQ(LinesToAppend("x", {}), "\n");
}

class PersonalListFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarn-pwl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "en_US.dic").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Content() const { return testing_support::ReadWholeFile(path_); }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(PersonalListFile, LearnedWordsAppendedAfterALastLineWithoutEnd) {
    std::ofstream(path_, std::ios::binary) << "# mine\nalpha";
    EXPECT_EQ(LearnWords(path_, {"beta", "gamma"}), spelling::kOk);
    EXPECT_EQ(Content(), "# mine\nalpha\nbeta\ngamma\n");
}

TEST_F(PersonalListFile, LearningMakesAMissingFile) {
    EXPECT_EQ(LearnWords(path_, {"beta"}), spelling::kOk);
    EXPECT_EQ(Content(), "beta\n");
}

TEST_F(PersonalListFile, RewrittenOnceForAllWords) {
    std::ofstream(path_, std::ios::binary) << "alpha\nbeta\ngamma\ndelta\n";
    bool changed = false;
    EXPECT_EQ(ForgetWords(path_, {"beta", "delta", "omega"}, changed), spelling::kOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Content(), "alpha\ngamma\n");
}

TEST_F(PersonalListFile, LeftAloneWhenNoWordIsInIt) {
    std::ofstream(path_, std::ios::binary) << "alpha\n";
    bool changed = true;
    EXPECT_EQ(ForgetWords(path_, {"omega"}, changed), spelling::kOk);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Content(), "alpha\n");
}

TEST_F(PersonalListFile, AMissingFileHoldsNoWordsAndIsNotMade) {
    bool changed = true;
    EXPECT_EQ(ForgetWords(path_, {"alpha"}, changed), spelling::kOk);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
