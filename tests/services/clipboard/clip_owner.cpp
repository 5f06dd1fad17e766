// clip_owner: owns the X11 CLIPBOARD selection and serves it, for the tests.
//
//   clip_owner [--silent | --silent-data] [--chunk BYTES] TARGET=FILE...
//
// Offers the targets in the order given (after TARGETS itself), each with the
// bytes of its file.  Data larger than the chunk size (64 KiB unless told) is
// sent incrementally (INCR), one chunk each time the reader deletes the
// property.  --silent answers no request at all; --silent-data answers
// TARGETS but no data.  Prints "ready" once it owns the selection and serves
// until it loses the selection or is killed.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// xcb returns replies and events in malloc'ed memory that the caller must release with free, not
// delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// One offered format. The atom stays XCB_NONE until main has connected, because the arguments are
// parsed before there is a display to ask.
struct Target {
    std::string name;
    std::string data;
    xcb_atom_t atom = XCB_NONE;
};

enum class Silence { kNone, kAll, kData };

// Waits for the server's reply. The 0 asks the server to create the atom if the name is new; a
// failed request gives XCB_NONE.
xcb_atom_t Intern(xcb_connection_t* c, const std::string& name) {
    Reply<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr)};
    return reply ? reply->atom : XCB_NONE;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "clip_owner: cannot read %s\n", path.c_str());
        // Files are read while the arguments are parsed, so a bad path ends the program before it
        // touches the selection.
        std::exit(2);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tells the requestor how its request ended: property names where the data lies, and XCB_NONE
// means refusal. The property must be written before this call, since the requestor may read it as
// soon as the event arrives.
void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    // xcb buffers requests, so without the flush the event could stay here while the program waits
    // for the next one.
    xcb_flush(c);
}

// Waits until the requestor deletes its property (it has read a piece).
bool WaitForDeletion(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        // The top bit marks an event sent by another client and is masked off to leave the type.
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
        // The program's own writes to the property raise this event too, with another state, so
        // the state has to be tested as well.
        if (change.window == window && change.atom == property &&
            change.state == XCB_PROPERTY_DELETE)
            return true;
    }
    // Reached when xcb_wait_for_event returns null, which means the connection has failed.
    return false;
}

// Announces the size under the INCR type, then writes one piece after each deletion. With 150
// bytes and a chunk of 64 the pieces are 64, 64, 22 and 0 bytes; the empty one tells the reader
// that the data is complete.
void SendIncrementally(xcb_connection_t* c, const xcb_selection_request_event_t& request,
                       xcb_atom_t property, xcb_atom_t incr, const Target& target, size_t chunk) {
    const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Property events of the requestor's window reach this client only once it selects them. This
    // must precede Notify, or the first deletion could be missed.
    xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &eventMask);
    const uint32_t size = static_cast<uint32_t>(target.data.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, incr, 32, 1, &size);
    Notify(c, request, property);
    size_t sent = 0;
    for (;;) {
        if (!WaitForDeletion(c, request.requestor, property))
            return;
        // Once everything is sent the difference is 0, which produces the closing empty piece.
        const size_t n = std::min(chunk, target.data.size() - sent);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, target.atom, 8,
                            static_cast<uint32_t>(n), target.data.data() + sent);
        xcb_flush(c);
        if (n == 0)
            break;
        sent += n;
    }
    // An event mask belongs to one client, so this drops only this program's interest and leaves
    // the requestor's own selection alone.
    const uint32_t noEvents = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &noEvents);
    xcb_flush(c);
}

}  // namespace

// Exit status 2 means a bad argument or an unreadable file, 1 a display that cannot be reached or
// a selection not obtained, and 0 that serving came to an end.
int main(int argc, char** argv) {
    Silence silence = Silence::kNone;
    size_t chunk = 64 * 1024;
    std::vector<Target> targets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--silent") {
            silence = Silence::kAll;
        } else if (arg == "--silent-data") {
            silence = Silence::kData;
        } else if (arg == "--chunk" && i + 1 < argc) {
            // A --chunk in last place has no value, fails the condition above and ends up as an
            // unknown argument.
            chunk = std::strtoul(argv[++i], nullptr, 10);
        } else if (const size_t eq = arg.rfind('='); eq != std::string::npos) {
            // Split at the last '=', so a target name may contain one but a path may not:
            // text/plain;charset=utf-8=f.txt offers text/plain;charset=utf-8 from f.txt.
            targets.push_back({arg.substr(0, eq), ReadFile(arg.substr(eq + 1))});
        } else {
            std::fprintf(stderr, "clip_owner: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clip_owner: cannot connect to the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The screens can only be reached by stepping the iterator, from the first to the one the
    // display name selects.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_atom_t clipboard = Intern(c, "CLIPBOARD");
    const xcb_atom_t targetsAtom = Intern(c, "TARGETS");
    const xcb_atom_t incr = Intern(c, "INCR");
    for (Target& t : targets)
        t.atom = Intern(c, t.name);

    const xcb_window_t window = xcb_generate_id(c);
    // The window is never mapped; it exists because a selection needs a window as its owner.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, 0, nullptr);
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    // Setting the owner brings no reply, so the server is asked who owns the selection before
    // "ready" is printed.
    Reply<xcb_get_selection_owner_reply_t> owner{
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr)};
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "clip_owner: could not own CLIPBOARD\n");
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is held back in a buffer, and a program waiting for the line would not see
    // it without the flush.
    std::fflush(stdout);

    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_CLEAR)
            break;
        if (type != XCB_SELECTION_REQUEST || silence == Silence::kAll)
            continue;
        const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(*event);
        // A requestor of the older convention may name no property; the target atom then serves as
        // the property name.
        const xcb_atom_t property =
            request.property != XCB_NONE ? request.property : request.target;
        if (request.target == targetsAtom) {
            std::vector<xcb_atom_t> atoms{targetsAtom};
            for (const Target& t : targets)
                atoms.push_back(t.atom);
            // With format 32 the length counts atoms, not bytes.
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                                atoms.data());
            Notify(c, request, property);
            continue;
        }
        if (silence == Silence::kData)
            continue;
        const Target* wanted = nullptr;
        // The search does not stop at a match, so of two arguments with the same target name the
        // later one supplies the data.
        for (const Target& t : targets)
            if (t.atom == request.target)
                wanted = &t;
        if (!wanted) {
            Notify(c, request, XCB_NONE);
        } else if (wanted->data.size() > chunk) {
            // Data of exactly the chunk size still goes in one piece: by default 65536 bytes are
            // sent whole and 65537 incrementally. The call returns only when the transfer has
            // ended or the connection has failed.
            SendIncrementally(c, request, property, incr, *wanted, chunk);
        } else {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, wanted->atom,
                                8, static_cast<uint32_t>(wanted->data.size()), wanted->data.data());
            Notify(c, request, property);
        }
    }
    xcb_disconnect(c);
    return 0;
}
