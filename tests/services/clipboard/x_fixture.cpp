#include "tests/services/clipboard/x_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/quarn_run.h"

namespace clipboard_testing {

namespace {

using namespace std::chrono_literals;
constexpr auto kStartTimeout = 15s;

// Starts `args` (looked up on PATH) with standard input and error on
// /dev/null; standard output goes to `outFd` (or /dev/null when -1).
// `keepFd` stays open in the child.
pid_t Spawn(const std::vector<std::string>& args, int outFd, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(outFd >= 0 ? outFd : null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Reads from `fd` until a newline or the timeout; the text before it.
bool ReadLine(int fd, std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    char c = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            continue;
        if (read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

bool ClipboardHasOwner() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(c)) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

}  // namespace

void Child::Stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    // Xvfb picks a free display number itself and writes it to the pipe
    // once it accepts connections.  -noreset: the server would otherwise
    // start afresh (dropping its atoms and the clients connecting meanwhile)
    // each time its last client leaves, as happens between two owners.
    process_ = Child(Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                            "-noreset", "-screen", "0", "320x240x24"},
                           -1, fds[1]));
    close(fds[1]);
    std::string number;
    const bool started = ReadLine(fds[0], number) && !number.empty();
    close(fds[0]);
    if (!started) {
        process_.Stop();
        ADD_FAILURE() << "Xvfb did not start (is it installed? scripts/deps installs it)";
        return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer() {
    process_.Stop();
    unsetenv("DISPLAY");
}

TempFile::TempFile(const std::string& content) {
    char name[] = "/tmp/quarn-clipboard-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        ADD_FAILURE() << "mkstemp: " << std::strerror(errno);
        return;
    }
    path_ = name;
    for (size_t done = 0; done < content.size();) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ADD_FAILURE() << "writing " << path_;
            break;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
}

TempFile::~TempFile() {
    if (!path_.empty())
        std::remove(path_.c_str());
}

Child OwnClipboard(const std::vector<Offer>& offers, const std::vector<std::string>& options) {
    std::vector<std::unique_ptr<TempFile>> files;
    std::vector<std::string> args = testing_support::ProgramCommand(CLIP_OWNER);
    args.insert(args.end(), options.begin(), options.end());
    for (const Offer& offer : offers) {
        files.push_back(std::make_unique<TempFile>(offer.data));
        args.push_back(offer.target + "=" + files.back()->path());
    }
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    Child owner(Spawn(args, fds[1]));
    close(fds[1]);
    std::string line;
    const bool ready = ReadLine(fds[0], line) && line == "ready";
    close(fds[0]);
    if (!ready) {
        ADD_FAILURE() << "clip_owner did not take the clipboard";
        return {};
    }
    return owner;
}

Child OwnClipboardWithXclip(const Offer& offer) {
    const TempFile file(offer.data);
    Child owner(Spawn(
        {"xclip", "-selection", "clipboard", "-quiet", "-t", offer.target, "-i", file.path()}, -1));
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!ClipboardHasOwner()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "xclip did not take the clipboard (is it installed?)";
            return {};
        }
        std::this_thread::sleep_for(10ms);
    }
    return owner;
}

std::string SnippetBlock(uint32_t length, const std::string& bytes) {
    std::string block(4, '\0');
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return block + bytes;
}

std::string SnippetBlock(const std::string& body) {
    return SnippetBlock(static_cast<uint32_t>(body.size()), body);
}

}  // namespace clipboard_testing
