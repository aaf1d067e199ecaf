#pragma once

namespace rastrel {

// The clipboard's contents reach the desktop's clipboard manager (the freedesktop.org
// CLIPBOARD_MANAGER of X11) as soon as they are copied, not only at the exit: the manager is
// asked to save them (SAVE_TARGETS) right after each copy, while the program goes on working
// and answers the manager's requests. Qt asks the same as its application object goes, and
// waits up to 5 s for the answer, so a slow manager held the exit for as long as it took.
//
// contentsCopied() after every change of the clipboard the program makes. beforeExit() once
// the event loop has ended: when the manager has saved the current contents (or has not
// answered within those 5 s since it was asked, after which Qt gives up as well), the
// program lets go of the clipboard, the manager keeps the contents and Qt has nothing left
// to wait for; while the manager's save is still under way it is waited for, to the same 5 s.
// Nothing happens on other platforms or without a clipboard manager.
void contentsCopied();
void beforeExit();

}  // namespace rastrel
