#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/files.h"

namespace rastrel {

// Replaces the file at path with bytes, all or nothing. written only when every byte is on
// the disk and the new contents have taken the old ones' place; on any failure the old file
// is left byte for byte as it was and no temporary file remains; the status then says why
// where the system told. A symbolic link is followed and the file it ends at is replaced,
// the link kept; a dangling link gets the file it points to; a loop of links fails. An
// existing target that is not a regular file (a folder, a device, a FIFO, a socket) is left
// alone: notRegularFile. An existing file the process may not write is not replaced.
//
// A file is normally replaced by a new one renamed over it, which keeps the old one
// complete even when the process is killed or the machine stops part-way. The new file
// gets the old one's owner and group, permission bits without set-uid and set-gid, and
// every extended attribute, the access control list among them; a file that did not exist
// gets 0666 less the umask. Where that cannot keep what the file belongs to, as for a file
// with more than one hard link, or one whose owner, group or attributes the process cannot
// give a new file, the file is written in place instead, after a copy of its old contents;
// a write that fails puts the copy back. Only a process killed, or a machine stopped, in
// the middle of such an in-place write can leave that file part-written.
//
// The temporary file is made without a name where the file system allows it (O_TMPFILE)
// and named only for the rename, so a killed process leaves none behind; the named
// temporary files of processes no longer running are removed before each write in the folder.
WriteStatus writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A file's stamp from what the system tells of it.
FileStamp stampOf(const struct stat& info);

// Reads the regular file at path into bytes (emptied on failure), when it holds at most
// limit bytes; a larger one is refused before it is read (tooLarge, its size in *size).
// What was opened is checked, not the name, and a FIFO or a device is opened without
// waiting, so neither can block the caller: notRegularFile. A file read gives its stamp,
// as it was opened, in *stamp.
ReadStatus readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                           std::uint64_t* size = nullptr, std::optional<FileStamp>* stamp = nullptr);

// For tests that stop a write part-way: when set, called in the writing thread while the
// new contents are being written (writing), and once the temporary file has a name, just
// before it replaces the target (named).
enum class WriteStage { writing, named };
extern void (*writeStageHook)(WriteStage stage);
// For tests of file systems without O_TMPFILE: false makes every temporary file named.
extern bool unnamedTemporaryFiles;

// When the temporary files of killed writes are looked for in a folder: before every write
// (the editor, whose saves are far apart), or only before this process's first write in
// each folder (rastrel-convert, which writes hundreds of files into one folder: reading
// the whole folder before each of them would cost a time growing as the square of the
// files). A file that a write killed meanwhile is then removed by the next program's write.
enum class StaleTemporaryScan { everyWrite, firstWriteInFolder };
extern StaleTemporaryScan staleTemporaryScan;

}  // namespace rastrel
