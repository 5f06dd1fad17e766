// The clipboard on Windows end to end: our helper clip_put puts formats on
// the clipboard and stays their owner while quarn.exe reads them with
// Zelvo_GetClipboardAsText.
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/call.h"
#include "tests/support/process_win.h"
#include "tests/support/quarn_eval.h"

namespace {

using testing_support::Utf16;

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// A snippet block: the 4-byte little-endian length, then the bytes.
std::string Snippet(uint32_t length, const std::string& bytes) {
    std::string block;
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    return block + bytes;
}
std::string Snippet(const std::string& body) {
    return Snippet(static_cast<uint32_t>(body.size()), body);
}

struct Item {
    std::string format;  // "unicode", "text" or a registered format's name
    std::string bytes;
    std::string Argument() const { return format + ":" + Hex(bytes); }
};

// clip_put running with the items on the clipboard; it ends when this goes.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const std::vector<Item>& items, bool holdOpen = false) {
        std::vector<std::string> args;
        if (holdOpen)
            args.push_back("--hold-open");
        for (const Item& item : items)
            args.push_back(item.Argument());
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE inRead, outWrite;
        if (!CreatePipe(&inRead, &input_, &inherit, 0) ||
            !CreatePipe(&output_, &outWrite, &inherit, 0))
            throw std::runtime_error("no pipes");
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inRead;
        startup.hStdOutput = outWrite;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring line = testing_support::CommandLine(CLIP_PUT, args);
        const bool started =
            testing_support::StartProcess(CLIP_PUT, line, 0, nullptr, startup, process_) == 0;
        CloseHandle(inRead);
        CloseHandle(outWrite);
        if (!started)
            throw std::runtime_error("cannot start clip_put");
        // "ready" once the clipboard is set; nothing when the helper failed.
        char buffer[16] = {};
        DWORD read = 0;
        ready_ = ReadFile(output_, buffer, sizeof buffer - 1, &read, nullptr) &&
                 std::string(buffer, read).rfind("ready", 0) == 0;
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    ~ClipboardOwner() {
        CloseHandle(input_);  // the helper's input ends: it gives the clipboard up
        WaitForSingleObject(process_.hProcess, 30000);
        CloseHandle(output_);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    bool ready() const { return ready_; }

private:
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool ready_ = false;
};

// Zelvo_GetClipboardAsText through quarn.exe; the answer's text.
std::u16string ReadThroughQuarn(const std::string& switches = "") {
    const testing_support::EvalRun eval =
        testing_support::EvalJson({"Zelvo_GetClipboardAsText ( \"" + switches + "\" )"});
    EXPECT_EQ(eval.run.exitCode, 0) << eval.run.err;
    if (eval.answers.empty())
        return u"<no answer>";
    const nlohmann::json& answer = eval.answers[0];
    EXPECT_EQ(answer.value("error", -1), 0);
    return Utf16(answer.value("text", ""));
}

struct Row {
    const char* what;
    std::vector<Item> items;
    std::u16string expected;
};

TEST(WindowsClipboard, AnswersBySnippetThenUnicodeThenByteText) {
    const std::string xml = "<fmxmlsnippet type=\"FMObjectList\"><Step/></fmxmlsnippet>";
    const Row rows[] = {
        {"snippet wins over plain text",
         {{"unicode", "plain"}, {"Mac-XMSS", Snippet(xml)}},
         Utf16(xml)},
        {"Unicode text, line ends unchanged",
         {{"unicode", "a\r\nb\xC3\xA9\xE2\x82\xAC"}},
         u"a\r\nb\u00E9\u20AC"},
        {"byte text", {{"text", "plain bytes"}}, u"plain bytes"},
        {"first snippet format in the clipboard's order (table)",
         {{"Mac-XMTB", Snippet("<table/>")}, {"Mac-XMSS", Snippet("<script/>")}},
         u"<table/>"},
        {"first snippet format in the clipboard's order (script)",
         {{"Mac-XMSS", Snippet("<script/>")}, {"Mac-XMTB", Snippet("<table/>")}},
         u"<script/>"},
        {"each of the six names", {{"Mac-XML2", Snippet("<layout/>")}}, u"<layout/>"},
        {"body of 5 bytes", {{"Mac-XMFD", Snippet("<a/>x")}}, u"<a/>x"},
        {"body of 4 bytes", {{"Mac-XMVL", Snippet("<a/>")}, {"unicode", "plain"}}, u"$$-4405"},
        {"length beyond the block: what the block holds",
         {{"Mac-XMSC", Snippet(1000, "<step/>")}},
         u"<step/>"},
        {"length within the block", {{"Mac-XMSS", Snippet(5, "<a/>xyz")}}, u"<a/>x"},
        {"body ending inside a sequence ends with the marker",
         {{"Mac-XMSS", Snippet("<a/>\xE2\x82")}},
         u"<a/><INVALID UTF8>"},
        {"NUL inside a body",
         {{"Mac-XMSS", Snippet(std::string("<a>\0</a>", 8))}},
         std::u16string(u"<a>\0</a>", 8)},
        {"only a picture", {{"PNG", "\x89PNG\r\n"}}, u"$$-4405"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ClipboardOwner owner(row.items);
        ASSERT_TRUE(owner.ready());
        EXPECT_EQ(ReadThroughQuarn(), row.expected);
    }
}

TEST(WindowsClipboard, SwitchesChangeNothing) {
    const ClipboardOwner owner(std::vector<Item>{{"unicode", "same"}});
    ASSERT_TRUE(owner.ready());
    EXPECT_EQ(ReadThroughQuarn("-anything"), u"same");
    EXPECT_EQ(ReadThroughQuarn(""), u"same");
}

TEST(WindowsClipboard, EmptyClipboardAndOneHeldOpenElsewhere) {
    {
        const ClipboardOwner emptied(std::vector<Item>{});
        ASSERT_TRUE(emptied.ready());
        EXPECT_EQ(ReadThroughQuarn(), u"$$-4405");
    }
    const ClipboardOwner holder(std::vector<Item>{{"unicode", "held"}}, /*holdOpen=*/true);
    ASSERT_TRUE(holder.ready());
    EXPECT_EQ(ReadThroughQuarn(), u"$$-28");
}

}  // namespace
