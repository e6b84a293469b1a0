/*
 * Turns an errno value into a short reason to put inside a message, with its own wording for the
 * listed codes and the system's text for the rest.
 */
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string FileErrorText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "no room left on the device";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file system is read-only";
    case EFBIG: return "the file would be too large";
    case EISDIR: return "it is a directory";
    case EMLINK: return "it has other hard links (share it through a symbolic link instead)";
    case EPIPE: return "the reader went away";
    case ENXIO: return "nothing is there to take it";
    case ENOENT: return "no such file or folder";
    default: break;
  }
  std::string text = std::strerror(error);
  // Lowers a leading capital to match the reasons above: "Input/output error" becomes
  // "input/output error".
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace platform
