/*
 * Follows symbolic links to a path's file type and words a refusal for anything that is neither a
 * file nor a folder.
 */
#include "sources/file_kind.h"

namespace camar {

std::string notRegularFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
        // A status that cannot be read gives none without throwing, and passes here just as a
        // missing path does.
        case fs::file_type::none:
        case fs::file_type::not_found:
        case fs::file_type::regular:
        case fs::file_type::directory:
            return {};
        case fs::file_type::fifo:
            return "not a regular file (a FIFO)";
        case fs::file_type::character:
            return "not a regular file (a character device)";
        case fs::file_type::block:
            return "not a regular file (a block device)";
        case fs::file_type::socket:
            return "not a regular file (a socket)";
        default:
            return "not a regular file";
    }
}

}  // namespace camar
