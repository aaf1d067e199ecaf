/*
 * Answers clipboard save requests from a worker thread, so that a program under test can block on
 * the answer in the same process. The constructor sets up the window, atoms and selection
 * ownership before it starts the thread; from then on the worker alone reads events, and the
 * destructor stops and joins it before the connection closes. The saved bytes pass between the
 * threads under a mutex, the request to stop through an atomic flag.
 */
#pragma once

// A clipboard manager of the tests' and the benchmark's own, on its own connection to the X
// server of DISPLAY: it owns CLIPBOARD_MANAGER while it lives and saves as the freedesktop.org
// managers do: asked SAVE_TARGETS, it reads Rastrel's glyphs from the clipboard's owner, then
// answers, at once or after a delay.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

#include "text/glyphtext.h"

namespace rastrel::testing {

inline xcb_atom_t managerAtomNamed(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    // A failed request gives no reply and so XCB_ATOM_NONE; free accepts the null pointer.
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

class ClipboardManager {
public:
    explicit ClipboardManager(std::chrono::milliseconds delay = {}) : delay(delay), c(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        manager = managerAtomNamed(c, "CLIPBOARD_MANAGER");
        saveTargets = managerAtomNamed(c, "SAVE_TARGETS");
        clipboard = managerAtomNamed(c, "CLIPBOARD");
        glyphs = managerAtomNamed(c, rastrel::glyphDataType);
        property = managerAtomNamed(c, "SAVED");
        xcb_set_selection_owner(c, window, manager, XCB_CURRENT_TIME);
        // The reply comes only after the server has handled the requests before it, so the
        // selection is owned once the constructor returns.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        worker = std::thread([this] { serve(); });
    }
    ~ClipboardManager()
    {
        // Destroying the window makes the server drop its selection ownership. The worker is
        // joined before the disconnect because it still uses the connection.
        xcb_destroy_window(c, window);
        xcb_flush(c);
        stop = true;
        worker.join();
        xcb_disconnect(c);
    }
    std::string saved()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return savedGlyphs;
    }

private:
    // The next event of the type, or none once stopped.
    xcb_generic_event_t* next(int type)
    {
        while (!stop) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                usleep(1000);
                continue;
            }
            // The top bit marks events sent by another client, as a selection owner's answer is:
            // 31 arrives as 159 and must still match 31.
            if ((e->response_type & 0x7f) == type)
                return e;
            std::free(e);
        }
        return nullptr;
    }

    void serve()
    {
        while (xcb_generic_event_t* e = next(XCB_SELECTION_REQUEST)) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(e);
            std::free(e);
            if (request.selection != manager || request.target != saveTargets)
                continue;
            // Asks the clipboard's owner to write the glyphs into a property on this window; the
            // notify event tells when it has finished.
            xcb_convert_selection(c, window, clipboard, glyphs, property, XCB_CURRENT_TIME);
            xcb_flush(c);
            xcb_generic_event_t* n = next(XCB_SELECTION_NOTIFY);
            if (!n)
                return;
            std::free(n);
            // Reads and deletes the property, so the next save starts without it. The length
            // counts 4-byte units, so up to 4 MiB is read.
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
            if (r) {
                std::lock_guard<std::mutex> lock(mutex);
                savedGlyphs.assign(static_cast<const char*>(xcb_get_property_value(r)),
                                   static_cast<std::size_t>(xcb_get_property_value_length(r)));
            }
            std::free(r);
            // The lock is already released, so saved() can return the new glyphs while the
            // requester is still waiting for its answer.
            std::this_thread::sleep_for(delay);
            xcb_selection_notify_event_t reply {};
            reply.response_type = XCB_SELECTION_NOTIFY;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            // Returning the requested property reports success; XCB_NONE here would mean a
            // refusal.
            reply.property = request.property;
            reply.time = request.time;
            xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&reply));
            xcb_flush(c);
        }
    }

    std::chrono::milliseconds delay;
    xcb_connection_t* c;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t manager = XCB_NONE, saveTargets = XCB_NONE, clipboard = XCB_NONE, glyphs = XCB_NONE,
               property = XCB_NONE;
    std::atomic<bool> stop {false};
    std::mutex mutex;
    std::string savedGlyphs;
    std::thread worker;
};
}  // namespace rastrel::testing
