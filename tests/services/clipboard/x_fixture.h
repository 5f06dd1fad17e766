// Real X11 components for the clipboard tests: a private Xvfb server on a
// display number it picks itself, and owners of its CLIPBOARD selection
// (our clip_owner helper, or xclip), each a child process stopped when its
// object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace clipboard_testing {

// A child process, stopped (SIGTERM) and reaped when the object goes.
class Child {
public:
    Child() = default;
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(Child&& o) noexcept : pid_(std::exchange(o.pid_, -1)) {}
    Child& operator=(Child&& o) noexcept {
        Stop();
        pid_ = std::exchange(o.pid_, -1);
        return *this;
    }
    ~Child() { Stop(); }
    bool running() const { return pid_ > 0; }
    void Stop();

private:
    pid_t pid_ = -1;
};

// Xvfb on a free display; DISPLAY names it while the object lives.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool running() const { return process_.running(); }
    const std::string& display() const { return display_; }

private:
    Child process_;
    std::string display_;
};

// A file holding `content`, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& content);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Offer {
    std::string target;  // the format's name, e.g. "UTF8_STRING" or "Mac-XMSS"
    std::string data;
};

// Our helper owning CLIPBOARD with these targets in this order; `options`
// are its flags (--silent, --silent-data, --chunk N).  Running once it owns.
Child OwnClipboard(const std::vector<Offer>& offers, const std::vector<std::string>& options = {});

// xclip owning CLIPBOARD with one target.  Running once it owns.
Child OwnClipboardWithXclip(const Offer& offer);

// A snippet block: the 4-byte little-endian length, then the body.
std::string SnippetBlock(const std::string& body);
std::string SnippetBlock(uint32_t length, const std::string& bytes);

}  // namespace clipboard_testing
