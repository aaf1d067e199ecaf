#pragma once

#include <string>
#include <vector>

namespace rastrel {

class Dialogs;
class DocumentCommands;
class Document;
class EditSession;
class Files;
class ProgramLauncher;
class Settings;

// The settings key of the emulator's path, set by the user; Fuse on the PATH when empty.
inline const std::string emulatorPathKey = "emulator/path";
// The emulators looked for on the PATH, in turn: Debian's fuse-emulator-sdl and fuse-emulator-gtk.
inline const std::vector<std::string> emulatorNames{"fuse-sdl", "fuse-gtk"};
// The text the loader prints in the font once it has switched to it.
inline const std::string emulatorSampleText = "The quick brown fox 0123456789";
// Where Fuse looks for its own 48K ROM, and the free one used when that is missing.
inline const std::string fuseDefaultRom = "/usr/share/fuse/48.rom";
inline const std::string openSeRom = "/usr/share/spectrum-roms/opense.rom";
// The message when no emulator is found.
inline const std::string noEmulatorMessage =
    "Эмулятор не найден. Установите пакет fuse-emulator-sdl (и ПЗУ: opense-basic) или укажите путь к эмулятору "
    "в настройках (emulator/path).";

// Файл → Запустить в эмуляторе: the whole font, the glyph on the grid with it, as a tape with
// the BASIC loader at the address last used in the tape dialog, its loader printing
// emulatorSampleText after switching to the font, written into the launcher's temporary
// folder as font.tap; then the emulator starts on a 48K Spectrum with the tape inserted and
// loading by itself (Fuse's --auto-load).
class EmulatorRun {
public:
    EmulatorRun(Document& document, EditSession& session, DocumentCommands& commands, Dialogs& dialogs, Files& files,
                Settings& settings, ProgramLauncher& launcher)
        : document(document), session(session), commands(commands), dialogs(dialogs), files(files),
          settings(settings), launcher(launcher)
    {
    }

    // False, with a message shown, when the emulator was not started.
    bool run();

private:
    void tell(const std::string& text);

    Document& document;
    EditSession& session;
    DocumentCommands& commands;
    Dialogs& dialogs;
    Files& files;
    Settings& settings;
    ProgramLauncher& launcher;
};

}  // namespace rastrel
