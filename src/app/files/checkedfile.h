#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace rastrel {

// Replaces the file at path with bytes, all or nothing. written only when every byte is on
// the disk and the new file has taken the old one's place; on any failure the old file is
// left byte for byte as it was and no temporary file remains. A symbolic link is followed
// and the file it ends at is replaced, the link kept; a dangling link gets the file it
// points to; a loop of links fails. An existing target that is not a regular file (a
// folder, a device, a FIFO, a socket) is left alone: notRegularFile. The new file keeps
// the old one's permission bits without set-uid and set-gid, and its owner and group
// where the process may set them; a file that did not exist gets 0666 less the umask.
// An existing file the process may not write is not replaced.
WriteStatus writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads at most limit bytes of the regular file at path into bytes (emptied on failure).
// What was opened is checked, not the name, and a FIFO or a device is opened without
// waiting, so neither can block the caller: notRegularFile.
ReadStatus readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
