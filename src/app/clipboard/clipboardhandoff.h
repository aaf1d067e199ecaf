#pragma once

namespace rastrel {

// The clipboard's contents reach the desktop's clipboard manager (the freedesktop.org
// CLIPBOARD_MANAGER of X11) as soon as they are copied, not only at the exit: the manager is
// asked to save them (SAVE_TARGETS) right after each copy, while the program goes on working
// and answers the manager's requests. Qt asks only as its application object goes, and waits
// up to 5 s for the answer, so a slow manager held the exit for as long as it took.
//
// contentsCopied() after every change of the clipboard the program makes. beforeExit() once
// the event loop has ended, in place of Qt's own hand-over: a manager not asked yet (one that
// came after the copy) is asked then; a save still under way is waited for, to 5 s after the
// manager was asked, as Qt waits (a manager that has not answered by then never takes the
// contents, and one that went away answers no more); then the program lets go of the
// clipboard, which the manager keeps. Text the program holds selected (X11's PRIMARY), which
// no manager saves, is let go too. Without a manager the contents end with the program, as
// they always did. Nothing happens on other platforms.
void contentsCopied();
void beforeExit();

}  // namespace rastrel
