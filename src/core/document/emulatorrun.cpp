/*
 * Builds a tape of the open font and starts an external emulator on it. The steps that need
 * nothing from the session come first: finding the emulator, checking the address against the
 * number of sets, getting the temporary folder. Only then is the edited glyph stored and the tape
 * built, written and passed on by path. Each failure shows one message and ends the run.
 */
#include "document/emulatorrun.h"

#include "document/document.h"
#include "document/documentcommands.h"
#include "document/tapeparameters.h"
#include "formats/basicloader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programlauncher.h"
#include "platform/settings.h"
#include "session/editsession.h"

namespace rastrel {

namespace {

const std::string title = "Запуск в эмуляторе";

}  // namespace

void EmulatorRun::tell(const std::string& text)
{
    dialogs.showMessage(text, Buttons::ok, Icon::error, title);
}

bool EmulatorRun::run()
{
    std::vector<std::string> names = emulatorNames;
    // Only the first entry of the setting counts, and it replaces both default names, so a
    // configured emulator that is missing does not fall back to them.
    if (const auto chosen = settings.stringList(emulatorPathKey); chosen && !chosen->empty() && !chosen->front().empty())
        names = {chosen->front()};
    const auto emulator = launcher.findProgram(names);
    if (!emulator) {
        tell(names == emulatorNames ? noEmulatorMessage
                                    : "Эмулятор «" + names.front() + "», указанный в настройках, не найден.");
        return false;
    }

    const unsigned address = commands.lastTapeAddress();
    const int sets = document.font.setCount();
    if (const auto refusal = tapeAddressRefusal(address, sets)) {
        tell(*refusal);
        return false;
    }
    const auto folder = launcher.temporaryFolder();
    if (!folder) {
        tell("Не удалось создать временную папку для ленты. Эмулятор не запущен.");
        return false;
    }
    // This must precede building the tape, which reads document.font; coming after the refusals,
    // it leaves the glyph unstored when they stop the run.
    session.storeUnstoredGlyph();
    const auto tape = tapeImageWithLoader(document.font, "rastrel", address, emulatorSampleText);
    const std::string path = *folder + "/font.tap";
    if (const WriteStatus status = files.writeFile(path, *tape); status != WriteStatus::written) {
        tell(writeFault(status, path) + " Эмулятор не запущен.");
        return false;
    }

    std::vector<std::string> args{"--machine", "48", "--auto-load", "--tape", path};
    // With neither ROM file present, the option is left out and the emulator still starts.
    if (!files.exists(fuseDefaultRom) && files.exists(openSeRom))
        args.insert(args.end(), {"--rom-48", openSeRom});
    if (!launcher.start(*emulator, args)) {
        tell("Эмулятор «" + *emulator + "» не запустился.");
        return false;
    }
    return true;
}

}  // namespace rastrel
