#include "clipboard/clipboardhandoff.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace rastrel {

namespace {

// Qt's own wait for the clipboard manager at the exit.
constexpr int managerTimeoutMs = 5000;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

class Handoff : public QAbstractNativeEventFilter {
public:
    explicit Handoff(xcb_connection_t* connection)
        : connection(connection),
          managerAtom(atomNamed(connection, "CLIPBOARD_MANAGER")),
          saveTargetsAtom(atomNamed(connection, "SAVE_TARGETS")),
          propertyAtom(atomNamed(connection, "_RASTREL_CLIPBOARD_SAVE"))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        requestor = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Lives as long as the process: the event dispatcher holds it to the end.

    // The window of the clipboard manager, or none.
    xcb_window_t manager()
    {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, managerAtom), nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
        std::free(reply);
        return owner;
    }

    void askToSave(xcb_window_t manager)
    {
        if (manager != askedManager)
            unanswered = 0;  // one that went away answers no more
        askedManager = manager;
        ++unanswered;
        asked = true;
        askedAt = QDeadlineTimer(managerTimeoutMs);
        xcb_delete_property(connection, requestor, propertyAtom);
        xcb_convert_selection(connection, requestor, managerAtom, saveTargetsAtom, propertyAtom, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }

    // The contents now on the clipboard went to no manager: Qt hands them over at the exit.
    void notAsked() { asked = false; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_selection_notify_event_t*>(message);
        if (notify->requestor != requestor || notify->selection != managerAtom)
            return false;
        unanswered = std::max(0, unanswered - 1);
        if (waiting && unanswered == 0)
            waiting->quit();
        return true;
    }

    void finish()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Text selected in a line (X11's PRIMARY) is no manager's to save, yet Qt would wait
        // for the manager at the exit while the program owns it; it ends with the program.
        if (clipboard->ownsSelection())
            clipboard->clear(QClipboard::Selection);
        if (!clipboard->ownsClipboard())
            return;
        // Without a manager the contents end with the program, as they always did.
        const xcb_window_t now = manager();
        if (now == XCB_NONE)
            return;
        // A manager that came after the copy, or took the place of the one asked, is asked now.
        if (!asked || now != askedManager)
            askToSave(now);
        if (unanswered > 0 && !askedAt.hasExpired()) {
            QEventLoop loop;
            waiting = &loop;
            QTimer::singleShot(askedAt.remainingTime(), &loop, &QEventLoop::quit);
            QTimer gone;
            QObject::connect(&gone, &QTimer::timeout, &loop, [this, &loop] {
                if (manager() != askedManager)
                    loop.quit();
            });
            gone.start(20);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            waiting = nullptr;
        }
        // The manager has the contents, or never takes them: Qt need not ask again.
        clipboard->clear();
    }

private:
    xcb_connection_t* connection;
    xcb_atom_t managerAtom;
    xcb_atom_t saveTargetsAtom;
    xcb_atom_t propertyAtom;
    xcb_window_t requestor = XCB_NONE;
    xcb_window_t askedManager = XCB_NONE;
    bool asked = false;  // the manager was asked to save the contents now on the clipboard
    int unanswered = 0;  // requests the manager has not answered yet
    QDeadlineTimer askedAt;
    QEventLoop* waiting = nullptr;
};

Handoff* handoff()
{
    static Handoff* made = [] () -> Handoff* {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return nullptr;
        return new Handoff(x11->connection());
    }();
    return made;
}

}  // namespace

void contentsCopied()
{
    if (Handoff* h = handoff()) {
        if (const xcb_window_t manager = h->manager(); manager != XCB_NONE)
            h->askToSave(manager);
        else
            h->notAsked();
    }
}

void beforeExit()
{
    if (Handoff* h = handoff())
        h->finish();
}

}  // namespace rastrel
